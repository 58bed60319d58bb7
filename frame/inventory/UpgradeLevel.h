#pragma once

#include "frame/currency/CurrencyType.h"

namespace MainProject {

/// The price of one upgrade step of a weapon.
struct UpgradeLevel {
    bool RequireBlacksmith = true;  ///< offered only while the forge's blacksmith condition holds
    MainProject::CurrencyType CurrencyType = MainProject::CurrencyType::Money;  ///< what the step costs
    int CurrencyCount = 0;                                                      ///< how much of it, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("RequireBlacksmith", RequireBlacksmith);
        visit("CurrencyType", CurrencyType);
        visit("CurrencyCount", CurrencyCount);
    }
};

}  // namespace MainProject
