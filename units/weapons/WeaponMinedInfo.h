#pragma once

#include <vector>

#include "frame/currency/CurrencyType.h"

namespace MainProject::WeaponPart {

/// What a tool mines and how fast.
struct WeaponMinedInfo {
    std::vector<CurrencyType> MinedSources;  ///< currencies of the resource nodes this tool mines
    float TimeOnMine = 0.8f;                 ///< game seconds between two mining strikes, > 0

    template <class V>
    void VisitFields(V& visit) {
        visit("MinedSources", MinedSources);
        visit("TimeOnMine", TimeOnMine);
    }
};

}  // namespace MainProject::WeaponPart
