#pragma once

namespace MainProject {

/// The player's currencies; data refers to them by number.
enum class CurrencyType {
    None = -1,
    Money = 0,
    Scrap = 1,
    Wood = 2,
    Metal = 3,
};

/// Every value in enumeration order, `None` included.
inline constexpr CurrencyType ALL_CURRENCY_TYPES[] = {
    CurrencyType::None, CurrencyType::Money, CurrencyType::Scrap, CurrencyType::Wood, CurrencyType::Metal,
};

/// The enumeration name ("Money"), as the stored keys spell it; "None" for a number outside it.
const char* CurrencyTypeName(CurrencyType currency);

}  // namespace MainProject
