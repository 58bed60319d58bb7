/*
 * Lowers the heat of flammable objects in a sector in front of the owner each time the DoDamage
 * stage arrives. Damage, range and angle are copied from the settings at construction, and Spray
 * works from those copies.
 */
#include "units/weapons/modules/WeaponModuleExtinguisherCone.h"

#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/helpers/MathHelper.h"
#include "platform/core/Transform.h"
#include "units/fire/FlammableController.h"
#include "units/fire/IFlammable.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

WeaponModuleExtinguisherCone::WeaponModuleExtinguisherCone(IWeaponController& owner, IWeapon& weapon,
                                                           const Data& settings)
    : WeaponModuleBase(owner, weapon),
      data(settings),
      attackDamage(settings.BaseAttackDamage),
      attackRange(settings.BaseRange),
      angle(settings.Angle) {}

void WeaponModuleExtinguisherCone::DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>&) {
    if (stage == WeaponEvent::DoDamage) {
        Spray();
    }
}

void WeaponModuleExtinguisherCone::Spray() {
    const InGameContext* context = InGameContext::Current.get();
    const FirePart::FlammableController* fire = context != nullptr ? context->FlammableController : nullptr;
    // With no level context or no flammable controller, a spray does nothing.
    if (fire == nullptr) {
        return;
    }
    const Engine::Transform& owner = WeaponController().transform();
    const Engine::Vector3 position = owner.Position();
    const Engine::Vector3 forward = owner.Forward();
    // Taken first: each object is cooled once per spray, whatever cooling it sets off.
    std::vector<Engine::Ref<FirePart::IFlammable>> sprayed;
    for (const Engine::Ref<FirePart::IFlammable>& entry : fire->AllFlammables()) {
        const FirePart::IFlammable* flammable = entry.Get();
        // Objects without heat are left out. The circle's radius is 0, so an object counts by its
        // position alone, not its size.
        if (flammable != nullptr && flammable->HeatLevel() > 0 &&
            Helpers::MathHelper::IntersectSectorAndCircle(position, forward, attackRange, angle,
                                                          flammable->transform().Position(), 0)) {
            sprayed.push_back(entry);
        }
    }
    for (const Engine::Ref<FirePart::IFlammable>& entry : sprayed) {
        // Resolved again because cooling an earlier object may have removed this one since the
        // first pass.
        if (FirePart::IFlammable* flammable = entry.Get()) {
            // The result is not clamped here: heat 5 with damage 8 passes -3 to SetHeatLevel.
            flammable->SetHeatLevel(flammable->HeatLevel() - static_cast<float>(attackDamage));
        }
    }
}

}  // namespace MainProject::WeaponPart
