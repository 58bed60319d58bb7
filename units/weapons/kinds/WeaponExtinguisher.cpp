/*
 * Assembles an extinguisher from its asset's modules and sends its target search to flammables
 * instead of units.
 */
#include "units/weapons/kinds/WeaponExtinguisher.h"

namespace MainProject::WeaponPart {

WeaponExtinguisher::WeaponExtinguisher(IWeaponController& owner, const WeaponExtinguisherConfig& config)
    : ModularWeaponsBase(owner, config) {
    AddModule<WeaponModuleExtinguisherCone>(config.DamageCone);
    AddModule<WeaponModuleAnimation>(config.Animation);
    // Added before the muzzle flash, which takes a pointer to this module.
    WeaponModuleSimpleVisual& model = AddModule<WeaponModuleSimpleVisual>(config.SimpleVisual);
    AddModule<WeaponModuleMuzzleFlashWithPlaneCollision>(config.MuzzleFlashWithCollider, &model);
    if (config.Sound.HasAny()) {
        AddModule<WeaponModuleSound>(config.Sound, static_cast<IDamageModule*>(nullptr));
    }
}

std::optional<WeaponTargetData> WeaponExtinguisher::FindTarget(const std::optional<WeaponTargetData>&) {
    // A preferred distance of zero makes the score the plain distance. No previous target is
    // passed on, so each search may switch the aim.
    return WeaponTargetHelper::FindFlammable(&WeaponController(), this, std::nullopt, 0.0f);
}

}  // namespace MainProject::WeaponPart
