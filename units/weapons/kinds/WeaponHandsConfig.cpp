/*
 * Registers the hands asset's type and builds its weapon object for one owner; each call makes a
 * new, separately owned weapon.
 */
#include "units/weapons/kinds/WeaponHandsConfig.h"

#include "frame/shakes/OffsetShakeConfig.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/animation/AnimationAttackIdConfig.h"
#include "units/weapons/kinds/WeaponHands.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(WeaponHandsConfig);

// The weapon's header includes this asset's header, so the body stands here, where both classes
// are complete.
std::unique_ptr<IWeapon> WeaponHandsConfig::CreateInstance(IWeaponController& owner) const {
    return std::make_unique<WeaponHands>(owner, *this);
}

}  // namespace MainProject::WeaponPart
