/*
 * Gives each currency its fixed name, which ends up in settings keys such as "PP_Wood", so
 * renaming one would orphan its stored count.
 */
#include "frame/currency/CurrencyType.h"

namespace MainProject {

const char* CurrencyTypeName(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Money:
            return "Money";
        case CurrencyType::Scrap:
            return "Scrap";
        case CurrencyType::Wood:
            return "Wood";
        case CurrencyType::Metal:
            return "Metal";
        case CurrencyType::None:
            break;
    }
    return "None";
}

}  // namespace MainProject
