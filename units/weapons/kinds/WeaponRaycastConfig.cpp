/*
 * Makes the ray weapon's config type known to reflection and creates weapons from it.
 */
#include "units/weapons/kinds/WeaponRaycastConfig.h"

#include "frame/shakes/OffsetShakeConfig.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/animation/AnimationAttackIdConfig.h"
#include "units/weapons/kinds/WeaponRaycast.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(WeaponRaycastConfig);

// Every call allocates another weapon for the given owner and hands it over to the caller.
std::unique_ptr<IWeapon> WeaponRaycastConfig::CreateInstance(IWeaponController& owner) const {
    return std::make_unique<WeaponRaycast>(owner, *this);
}

}  // namespace MainProject::WeaponPart
