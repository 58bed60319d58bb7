#pragma once

#include <vector>

#include "frame/inventory/UpgradeInfo.h"
#include "platform/data/Reflected.h"

namespace MainProject {

/// The weapon upgrade table, reached as `GameConfig::UpgradesConfig`.
class UpgradesConfig : public Engine::Asset {
public:
    std::vector<UpgradeInfo> Upgrades;  ///< one row per weapon; the first row of a weapon counts

    /// How many upgrades the weapon can take; 0 when it has no row.
    int GetMaxLevelOfWeapon(const WeaponPart::WeaponConfig* weapon) const;
    /// The next step of the weapon from its level in the current level's inventory (level 0 without
    /// one); null when it is fully upgraded or has no row.
    const UpgradeLevel* GetUpgradeInfoOfWeapon(const WeaponPart::WeaponConfig* weapon) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("Upgrades", Upgrades);
    }

private:
    const UpgradeInfo* FindInfo(const WeaponPart::WeaponConfig* weapon) const;
};

}  // namespace MainProject
