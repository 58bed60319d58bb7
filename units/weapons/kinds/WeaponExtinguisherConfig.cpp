/*
 * Registers the extinguisher asset's type and builds its weapon object for an owner, who receives
 * sole ownership.
 */
#include "units/weapons/kinds/WeaponExtinguisherConfig.h"

#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/animation/AnimationAttackIdConfig.h"
#include "units/weapons/kinds/WeaponExtinguisher.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(WeaponExtinguisherConfig);

// Defined here because the weapon's header includes this asset's header, which therefore cannot
// include it back.
std::unique_ptr<IWeapon> WeaponExtinguisherConfig::CreateInstance(IWeaponController& owner) const {
    return std::make_unique<WeaponExtinguisher>(owner, *this);
}

}  // namespace MainProject::WeaponPart
