/*
 * Assembles the bare-hands weapon from its asset's modules, adding no target search of its own.
 */
#include "units/weapons/kinds/WeaponHands.h"

namespace MainProject::WeaponPart {

WeaponHands::WeaponHands(IWeaponController& owner, const WeaponHandsConfig& config)
    : ModularWeaponsBase(owner, config) {
    // The reference is kept for the sound module, which is given this module's address.
    WeaponModuleSphereDamage& hit = AddModule<WeaponModuleSphereDamage>(config.SphereDamage);
    AddModule<WeaponModuleAnimation>(config.Animation);
    if (config.Sound.HasAny()) {
        AddModule<WeaponModuleSound>(config.Sound, &hit);
    }
}

}  // namespace MainProject::WeaponPart
