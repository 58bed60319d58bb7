#pragma once

#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/WeaponRaycastConfig.h"

namespace MainProject::WeaponPart {

/// A gun's weapon object: animation, delayed ray hit, model, muzzle flash on the model.
class WeaponRaycast : public ModularWeaponsBase<WeaponRaycastConfig> {
public:
    WeaponRaycast(IWeaponController& owner, const WeaponRaycastConfig& config);
};

}  // namespace MainProject::WeaponPart
