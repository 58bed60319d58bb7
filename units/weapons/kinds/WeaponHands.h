#pragma once

#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/kinds/WeaponHandsConfig.h"

namespace MainProject::WeaponPart {

/// The hands' weapon object: sphere hit, animation, and sound when any is set (it hears the hit).
class WeaponHands : public ModularWeaponsBase<WeaponHandsConfig> {
public:
    WeaponHands(IWeaponController& owner, const WeaponHandsConfig& config);
};

}  // namespace MainProject::WeaponPart
