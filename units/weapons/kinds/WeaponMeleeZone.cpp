/*
 * Builds a sphere-hit weapon out of modules, each configured by its own part of the config.
 */
#include "units/weapons/kinds/WeaponMeleeZone.h"

namespace MainProject::WeaponPart {

WeaponMeleeZone::WeaponMeleeZone(IWeaponController& owner, const WeaponMeleeZoneConfig& config)
    : ModularWeaponsBase(owner, config) {
    AddModule<WeaponModuleAnimation>(config.Animation);
    AddModule<WeaponModuleSimpleVisual>(config.SimpleVisual);
    // The sound module below takes this module's address, so this one is added first.
    WeaponModuleSphereDamage& hit = AddModule<WeaponModuleSphereDamage>(config.SphereDamage);
    if (config.Sound.HasAny()) {
        AddModule<WeaponModuleSound>(config.Sound, &hit);
    }
}

}  // namespace MainProject::WeaponPart
