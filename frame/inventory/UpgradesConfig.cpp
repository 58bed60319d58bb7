/*
 * Finds a weapon's row in the upgrade table by comparing pointers, and combines it with the level
 * held in the running level's inventory to give the weapon's upgrade limit or its next step.
 */
#include "frame/inventory/UpgradesConfig.h"

#include "frame/context/InGameContext.h"
#include "frame/inventory/UserInventoryController.h"

namespace MainProject {

const UpgradeInfo* UpgradesConfig::FindInfo(const WeaponPart::WeaponConfig* weapon) const {
    if (weapon == nullptr) {
        return nullptr;
    }
    for (const UpgradeInfo& info : Upgrades) {
        if (info.Weapon == weapon) {
            return &info;
        }
    }
    return nullptr;
}

int UpgradesConfig::GetMaxLevelOfWeapon(const WeaponPart::WeaponConfig* weapon) const {
    const UpgradeInfo* info = FindInfo(weapon);
    return info != nullptr ? static_cast<int>(info->Levels.size()) : 0;
}

const UpgradeLevel* UpgradesConfig::GetUpgradeInfoOfWeapon(const WeaponPart::WeaponConfig* weapon) const {
    const UpgradeInfo* info = FindInfo(weapon);
    if (info == nullptr) {
        return nullptr;
    }
    const InGameContext* context = InGameContext::Current.get();
    const UserInventoryController* inventory = context != nullptr ? context->InventoryController() : nullptr;
    const int level = inventory != nullptr ? inventory->GetLevelOfWeapon(weapon) : 0;
    // With three steps, level 2 still gets Levels[2] and level 3 is fully upgraded. The lower
    // bound keeps a negative level from becoming a huge index in the cast.
    if (level < 0 || level >= static_cast<int>(info->Levels.size())) {
        return nullptr;
    }
    // Points into the table's own vector, so it holds only while the rows stay in place.
    return &info->Levels[static_cast<size_t>(level)];
}

}  // namespace MainProject
