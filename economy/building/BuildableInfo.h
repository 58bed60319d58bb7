#pragma once

#include "frame/currency/CurrencyType.h"
#include "platform/core/Ref.h"

namespace MainProject {

class BuildableCurrencyBlock;

/// One entry of a build zone's price.
struct BuildableInfo {
    CurrencyType Currency = CurrencyType::Money;  ///< what the entry is paid in
    int Count = 10;                               ///< how much of it, >= 0
    /// A block placed in the scene that shows this entry; empty: one is taken from the pool.
    Engine::Ref<BuildableCurrencyBlock> CustomCurrencyBlock;

    template <class V>
    void VisitFields(V& visit) {
        visit("Currency", Currency);
        visit("Count", Count);
        visit("CustomCurrencyBlock", CustomCurrencyBlock);
    }
};

}  // namespace MainProject
