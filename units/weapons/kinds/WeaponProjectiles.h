#pragma once

#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/kinds/WeaponProjectilesConfig.h"

namespace MainProject::WeaponPart {

/// A launcher's weapon object: animation, projectile spawner, model, muzzle flash on the model, and the
/// launch sound when the asset has any.
class WeaponProjectiles : public ModularWeaponsBase<WeaponProjectilesConfig> {
public:
    WeaponProjectiles(IWeaponController& owner, const WeaponProjectilesConfig& config);
};

}  // namespace MainProject::WeaponPart
