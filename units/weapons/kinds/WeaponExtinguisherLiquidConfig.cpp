/*
 * Registers the liquid extinguisher asset's type and builds the matching weapon object, handing
 * its ownership to the caller.
 */
#include "units/weapons/kinds/WeaponExtinguisherLiquidConfig.h"

#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/animation/AnimationAttackIdConfig.h"
#include "units/jet/ExtinguisherJetBlaster.h"
#include "units/weapons/kinds/WeaponExtinguisherLiquid.h"

namespace MainProject::WeaponPart {

TOWNHOLD_REFLECTED(WeaponExtinguisherLiquidConfig);

// Needs the complete weapon class, which the asset's header cannot include because the weapon's
// header already includes that one.
std::unique_ptr<IWeapon> WeaponExtinguisherLiquidConfig::CreateInstance(IWeaponController& owner) const {
    return std::make_unique<WeaponExtinguisherLiquid>(owner, *this);
}

}  // namespace MainProject::WeaponPart
