#pragma once

#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/kinds/WeaponMeleeConfig.h"

namespace MainProject::WeaponPart {

/// A melee weapon object: animation, model, trigger hit, and sound when any is set (it hears the hit).
class WeaponMelee : public ModularWeaponsBase<WeaponMeleeConfig> {
public:
    WeaponMelee(IWeaponController& owner, const WeaponMeleeConfig& config);
};

}  // namespace MainProject::WeaponPart
