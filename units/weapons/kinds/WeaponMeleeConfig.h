/*
 * Holds the settings of a trigger-hit weapon, one data block per module, and acts as the factory
 * for the weapon object.
 */
#pragma once

#include <memory>

#include "units/weapons/WeaponConfig.h"
#include "units/weapons/modules/WeaponModuleAnimation.h"
#include "units/weapons/modules/WeaponModuleSimpleVisual.h"
#include "units/weapons/modules/WeaponModuleSound.h"
#include "units/weapons/modules/WeaponModuleTriggerDamage.h"

namespace MainProject::WeaponPart {

/// A melee weapon held in the hand: a trigger box open during each blow's damage window.
class WeaponMeleeConfig : public ModularWeaponsConfig {
public:
    WeaponModuleAnimation::Data Animation;
    WeaponModuleSimpleVisual::Data SimpleVisual;
    WeaponModuleTriggerDamage::Data DamageData;
    // May stay empty: the weapon adds its sound module only when HasAny() is true.
    WeaponModuleSound::Data Sound;

    std::unique_ptr<IWeapon> CreateInstance(IWeaponController& owner) const override;

    // The visitor sees only what is listed here, by non-const reference, so it can write the
    // fields too.
    template <class V>
    void VisitFields(V& visit) {
        ModularWeaponsConfig::VisitFields(visit);
        visit("Animation", Animation);
        visit("SimpleVisual", SimpleVisual);
        visit("DamageData", DamageData);
        visit("Sound", Sound);
    }
};

}  // namespace MainProject::WeaponPart
