/*
 * Answers lookups in the authored currency table by scanning its rows in order. The count and
 * visual getters share that scan, so when two rows name the same currency the earlier one decides
 * for both.
 */
#include "frame/currency/PlayerCurrencyConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(PlayerCurrencyConfig);

const PlayerCurrencyConfig::PlayerCurrencyInfo* PlayerCurrencyConfig::GetCurrencyInfo(
    CurrencyType currency) const {
    for (const PlayerCurrencyInfo& info : currencies) {
        if (info.CurrencyType == currency) {
            return &info;
        }
    }
    return nullptr;
}

int PlayerCurrencyConfig::GetDefaultCurrencyCount(CurrencyType currency) const {
    const PlayerCurrencyInfo* info = GetCurrencyInfo(currency);
    return info != nullptr ? info->DefaultCurrencyCount : 0;
}

const Engine::Template* PlayerCurrencyConfig::GetCurrencyVisualTemplate(CurrencyType currency) const {
    const PlayerCurrencyInfo* info = GetCurrencyInfo(currency);
    // A row without its own visual falls through to the same default as a missing row.
    if (info != nullptr && info->CurrencyVisualTemplate != nullptr) {
        return info->CurrencyVisualTemplate;
    }
    return defaultCurrencyTemplate;
}

}  // namespace MainProject
