#pragma once

#include <vector>

#include "frame/inventory/UpgradeLevel.h"

namespace MainProject {
namespace WeaponPart {
class WeaponConfig;
}

/// The upgrade steps of one weapon.
struct UpgradeInfo {
    const WeaponPart::WeaponConfig* Weapon = nullptr;  ///< the weapon upgraded
    /// The step from level i to level i + 1 at index i; the length is how many upgrades it can take.
    std::vector<UpgradeLevel> Levels;

    template <class V>
    void VisitFields(V& visit) {
        visit("Weapon", Weapon);
        visit("Levels", Levels);
    }
};

}  // namespace MainProject
