#include "frame/currency/PlayerCurrency.h"

#include <cstdint>
#include <limits>

namespace MainProject {

namespace {
constexpr const char* PREFS_KEY_PREFIX = "PP_";
}

PlayerCurrency::PlayerCurrency(CurrencyType currency, int defaultCount)
    : currencyPrefsKey(GetPrefsKey(currency)), count(currencyPrefsKey, defaultCount) {}

std::string PlayerCurrency::GetPrefsKey(CurrencyType currency) {
    return std::string(PREFS_KEY_PREFIX) + CurrencyTypeName(currency);
}

void PlayerCurrency::AddCount(int amount) {
    // A sum past the int range stops at its top instead of wrapping into a negative count.
    const int64_t sum = static_cast<int64_t>(count.Value()) + amount;
    count.SetValue(
        static_cast<int>(sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : sum));
    if (count.Value() < 0) {
        count.SetValue(0);
    }
}

}  // namespace MainProject
