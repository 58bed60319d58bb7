/*
 * Makes the launcher's config type known to reflection and builds the weapon object from a filled
 * config.
 */
#include "units/weapons/kinds/WeaponProjectilesConfig.h"

#include "frame/shakes/OffsetShakeConfig.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/animation/AnimationAttackIdConfig.h"
#include "units/weapons/kinds/WeaponProjectiles.h"
#include "units/weapons/projectiles/BaseProjectileConfig.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(WeaponProjectilesConfig);

// The weapon receives its owner and this config by reference; the caller owns the result, and
// repeated calls give separate weapons.
std::unique_ptr<IWeapon> WeaponProjectilesConfig::CreateInstance(IWeaponController& owner) const {
    return std::make_unique<WeaponProjectiles>(owner, *this);
}

}  // namespace MainProject::WeaponPart
