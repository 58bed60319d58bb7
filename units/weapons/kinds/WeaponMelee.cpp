/*
 * Builds a trigger-hit weapon out of modules, each fed its own section of the config.
 */
#include "units/weapons/kinds/WeaponMelee.h"

namespace MainProject::WeaponPart {

WeaponMelee::WeaponMelee(IWeaponController& owner, const WeaponMeleeConfig& config)
    : ModularWeaponsBase(owner, config) {
    AddModule<WeaponModuleAnimation>(config.Animation);
    AddModule<WeaponModuleSimpleVisual>(config.SimpleVisual);
    // Kept by reference because the sound module below is handed its address.
    WeaponModuleTriggerDamage& hit = AddModule<WeaponModuleTriggerDamage>(config.DamageData);
    if (config.Sound.HasAny()) {
        AddModule<WeaponModuleSound>(config.Sound, &hit);
    }
}

}  // namespace MainProject::WeaponPart
