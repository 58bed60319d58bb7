#pragma once

#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/kinds/WeaponRaycastConfig.h"

namespace MainProject::WeaponPart {

/// A gun's weapon object: animation, delayed ray hit, model, muzzle flash on the model, and the shot
/// sound when the asset has any.
class WeaponRaycast : public ModularWeaponsBase<WeaponRaycastConfig> {
public:
    WeaponRaycast(IWeaponController& owner, const WeaponRaycastConfig& config);
};

}  // namespace MainProject::WeaponPart
