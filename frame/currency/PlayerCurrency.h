#pragma once

#include <string>

#include "frame/currency/CurrencyType.h"
#include "frame/values/StoredIntValue.h"

namespace MainProject {

/// One currency's count, kept in the settings store under "PP_" + the currency's name.
class PlayerCurrency {
public:
    PlayerCurrency(CurrencyType currency, int defaultCount);

    /// The stored count; the default count while nothing is stored. Never below 0 after a change.
    int Count() const { return count.Value(); }
    /// Stores count + amount at once, then 0 when that went below 0.
    void AddCount(int amount);

    /// The settings-store key of the currency: "PP_Money" and so on.
    static std::string GetPrefsKey(CurrencyType currency);

private:
    std::string currencyPrefsKey;
    Shared::StoredIntValue count;
};

}  // namespace MainProject
