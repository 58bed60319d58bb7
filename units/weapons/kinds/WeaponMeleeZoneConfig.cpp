/*
 * Makes the sphere-hit weapon's config type known to reflection and creates weapons from it.
 */
#include "units/weapons/kinds/WeaponMeleeZoneConfig.h"

#include "frame/shakes/OffsetShakeConfig.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/animation/AnimationAttackIdConfig.h"
#include "units/weapons/kinds/WeaponMeleeZone.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(WeaponMeleeZoneConfig);

// Ownership of the new weapon passes to the caller; the config itself is only lent to the
// constructor by reference.
std::unique_ptr<IWeapon> WeaponMeleeZoneConfig::CreateInstance(IWeaponController& owner) const {
    return std::make_unique<WeaponMeleeZone>(owner, *this);
}

}  // namespace MainProject::WeaponPart
