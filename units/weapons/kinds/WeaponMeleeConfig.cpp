/*
 * Makes the trigger-hit weapon's config type known to reflection and turns a config into a weapon.
 */
#include "units/weapons/kinds/WeaponMeleeConfig.h"

#include "frame/shakes/OffsetShakeConfig.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/animation/AnimationAttackIdConfig.h"
#include "units/weapons/kinds/WeaponMelee.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(WeaponMeleeConfig);

// Each call makes a new weapon, built with a reference to this config; the caller owns it.
std::unique_ptr<IWeapon> WeaponMeleeConfig::CreateInstance(IWeaponController& owner) const {
    return std::make_unique<WeaponMelee>(owner, *this);
}

}  // namespace MainProject::WeaponPart
