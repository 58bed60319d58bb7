#pragma once

#include <memory>

#include "units/weapons/WeaponConfig.h"
#include "units/weapons/modules/WeaponModuleAnimation.h"
#include "units/weapons/modules/WeaponModuleSimpleVisual.h"
#include "units/weapons/modules/WeaponModuleSound.h"
#include "units/weapons/modules/WeaponModuleSphereDamage.h"

namespace MainProject::WeaponPart {

/// A held weapon that strikes everything in a sphere at the moment of each blow (tools, wide swings).
class WeaponMeleeZoneConfig : public ModularWeaponsConfig {
public:
    WeaponModuleAnimation::Data Animation;
    WeaponModuleSimpleVisual::Data SimpleVisual;
    WeaponModuleSphereDamage::Data SphereDamage;
    WeaponModuleSound::Data Sound;

    std::unique_ptr<IWeapon> CreateInstance(IWeaponController& owner) const override;

    template <class V>
    void VisitFields(V& visit) {
        ModularWeaponsConfig::VisitFields(visit);
        visit("Animation", Animation);
        visit("SimpleVisual", SimpleVisual);
        visit("SphereDamage", SphereDamage);
        visit("Sound", Sound);
    }
};

}  // namespace MainProject::WeaponPart
