/*
 * Builds a ray-hit weapon from its config, module by module.
 */
#include "units/weapons/kinds/WeaponRaycast.h"

namespace MainProject::WeaponPart {

WeaponRaycast::WeaponRaycast(IWeaponController& owner, const WeaponRaycastConfig& config)
    : ModularWeaponsBase(owner, config) {
    AddModule<WeaponModuleAnimation>(config.Animation);
    AddModule<WeaponPart::WeaponModuleRaycast>(config.WeaponModuleRaycast);
    // Comes before the muzzle flash, which is given its address.
    WeaponModuleSimpleVisual& model = AddModule<WeaponModuleSimpleVisual>(config.SimpleVisual);
    AddModule<WeaponModuleMuzzleFlash>(config.MuzzleFlash, &model);
    if (config.Sound.HasAny()) {
        // The ray module is not passed on as a damage source; the sound module gets null instead.
        AddModule<WeaponModuleSound>(config.Sound, static_cast<IDamageModule*>(nullptr));
    }
}

}  // namespace MainProject::WeaponPart
