#pragma once

#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/kinds/WeaponMeleeZoneConfig.h"

namespace MainProject::WeaponPart {

/// A melee-zone weapon object: animation, model, sphere hit, and sound when any is set (it hears the hit).
class WeaponMeleeZone : public ModularWeaponsBase<WeaponMeleeZoneConfig> {
public:
    WeaponMeleeZone(IWeaponController& owner, const WeaponMeleeZoneConfig& config);
};

}  // namespace MainProject::WeaponPart
