#pragma once

#include <vector>

#include "frame/currency/CurrencyType.h"
#include "platform/core/math/Color.h"
#include "platform/data/Reflected.h"
#include "platform/data/Template.h"
#include "platform/ui/graphics/Sprite.h"

namespace MainProject {

/// The currency table, reached as `GameConfig::CurrencyConfig`: each currency's first count and look.
class PlayerCurrencyConfig : public Engine::Asset {
public:
    /// One currency's row.
    struct PlayerCurrencyInfo {
        MainProject::CurrencyType CurrencyType =
            MainProject::CurrencyType::Money;  ///< the currency of the row
        int DefaultCurrencyCount = 0;          ///< the count before anything was stored, >= 0
        /// The currency's own flying visual; empty: the table's default one.
        const Engine::Template* CurrencyVisualTemplate = nullptr;
        const Engine::Sprite* CurrencySprite = nullptr;           ///< the interface icon; may be empty
        Engine::Color CurrencyTextColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< colour of its numbers in the interface

        template <class V>
        void VisitFields(V& visit) {
            visit("CurrencyType", CurrencyType);
            visit("DefaultCurrencyCount", DefaultCurrencyCount);
            visit("CurrencyVisualTemplate", CurrencyVisualTemplate);
            visit("CurrencySprite", CurrencySprite);
            visit("CurrencyTextColor", CurrencyTextColor);
        }
    };

    /// The first row of the currency, or null.
    const PlayerCurrencyInfo* GetCurrencyInfo(CurrencyType currency) const;
    /// That row's first count; 0 when the currency has no row.
    int GetDefaultCurrencyCount(CurrencyType currency) const;
    /// That row's visual, else the default visual (also when the currency has no row); may be null.
    const Engine::Template* GetCurrencyVisualTemplate(CurrencyType currency) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("defaultCurrencyTemplate", defaultCurrencyTemplate);
        visit("currencies", currencies);
    }

private:
    const Engine::Template* defaultCurrencyTemplate = nullptr;
    std::vector<PlayerCurrencyInfo> currencies;
};

}  // namespace MainProject
