/*
 * Builds a projectile-launching weapon from its config, module by module.
 */
#include "units/weapons/kinds/WeaponProjectiles.h"

namespace MainProject::WeaponPart {

WeaponProjectiles::WeaponProjectiles(IWeaponController& owner, const WeaponProjectilesConfig& config)
    : ModularWeaponsBase(owner, config) {
    AddModule<WeaponModuleAnimation>(config.Animation);
    AddModule<WeaponModuleProjectilesSpawner>(config.ProjectilesData);
    // Added before the muzzle flash, which needs a pointer to it.
    WeaponModuleSimpleVisual& model = AddModule<WeaponModuleSimpleVisual>(config.SimpleVisual);
    AddModule<WeaponModuleMuzzleFlash>(config.MuzzleFlash, &model);
    if (config.Sound.HasAny()) {
        // This weapon adds no damage module, so the sound module gets a null one.
        AddModule<WeaponModuleSound>(config.Sound, static_cast<IDamageModule*>(nullptr));
    }
}

}  // namespace MainProject::WeaponPart
