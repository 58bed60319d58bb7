/*
 * Assembles a liquid extinguisher from its asset's modules and aims it at flammables by their
 * closeness to a preferred distance, not by nearness.
 */
#include "units/weapons/kinds/WeaponExtinguisherLiquid.h"

namespace MainProject::WeaponPart {

namespace {

// The stream arcs: it lands best on what stands halfway out.
constexpr float PREFERRED_RANGE_FRACTION = 0.5f;

}  // namespace

WeaponExtinguisherLiquid::WeaponExtinguisherLiquid(IWeaponController& owner,
                                                   const WeaponExtinguisherLiquidConfig& config)
    : ModularWeaponsBase(owner, config) {
    AddModule<WeaponModuleExtinguisherLiquid>(config.DamageLiquid);
    AddModule<WeaponModuleAnimation>(config.Animation);
    // The muzzle flash below needs this module's address, so the model comes first.
    WeaponModuleSimpleVisual& model = AddModule<WeaponModuleSimpleVisual>(config.SimpleVisual);
    AddModule<WeaponModuleMuzzleFlashWithPlaneCollision>(config.MuzzleFlashWithCollider, &model);
    AddModule<WeaponModuleSpeedChange>(config.SpeedChange);
    if (config.Sound.HasAny()) {
        AddModule<WeaponModuleSound>(config.Sound, static_cast<IDamageModule*>(nullptr));
    }
}

std::optional<WeaponTargetData> WeaponExtinguisherLiquid::FindTarget(const std::optional<WeaponTargetData>&) {
    // With a range of 6 the preferred distance is 3: burning objects at 1 and 4 score 2 and 1, so
    // the one at 4 is chosen. Anything beyond 6 is still left out.
    return WeaponTargetHelper::FindFlammable(&WeaponController(), this, std::nullopt,
                                             TargetingRange() * PREFERRED_RANGE_FRACTION);
}

}  // namespace MainProject::WeaponPart
