/*
 * Gathers the settings of a bare-hands weapon, one block per module, on top of the shared attack
 * timing, and exposes them to field visitors.
 */
#pragma once

#include <memory>

#include "units/weapons/WeaponConfig.h"
#include "units/weapons/modules/WeaponModuleAnimation.h"
#include "units/weapons/modules/WeaponModuleSound.h"
#include "units/weapons/modules/WeaponModuleSphereDamage.h"

namespace MainProject::WeaponPart {

/// Bare hands: one sphere blow at the moment of each punch.
class WeaponHandsConfig : public ModularWeaponsConfig {
public:
    WeaponModuleSphereDamage::Data SphereDamage;
    WeaponModuleAnimation::Data Animation;
    // May be left empty: the weapon then gets no sound module.
    WeaponModuleSound::Data Sound;

    std::unique_ptr<IWeapon> CreateInstance(IWeaponController& owner) const override;

    template <class V>
    void VisitFields(V& visit) {
        // Inherited fields are visited first; without this call a visitor would miss the timing
        // and targeting settings.
        ModularWeaponsConfig::VisitFields(visit);
        visit("SphereDamage", SphereDamage);
        visit("Animation", Animation);
        visit("Sound", Sound);
    }
};

}  // namespace MainProject::WeaponPart
