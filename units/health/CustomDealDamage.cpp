/*
 * Turns two scene calls into change requests on one health: a recovery that sets it to its maximum
 * and a hit worth that maximum. Both do nothing when the health reference is null.
 */
#include "units/health/CustomDealDamage.h"

#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(CustomDealDamage);
TOWNHOLD_METHOD(CustomDealDamage, FullRecover);
TOWNHOLD_METHOD(CustomDealDamage, DealFullDamage);

void CustomDealDamage::FullRecover() {
    UnitHealth* target = health.Get();
    if (target == nullptr) {
        return;
    }
    // `Set` overwrites the current health, so recovery works from 0 too and death protection does
    // not touch it.
    HealthChangeRequest request{HealthChangeEventType::Set, target->MaxHealth(), InGameObjectIdProxy(),
                                ForceContext(), Engine::Vector3()};
    target->DoChange(request);
}

void CustomDealDamage::DealFullDamage() {
    UnitHealth* target = health.Get();
    Engine::SceneObject* source = killer.Get();
    // A killer without a unit deals the damage without an origin.
    const IUnit* killerUnit = source != nullptr ? source->GetComponent<IUnit>() : nullptr;
    const InGameObjectIdProxy origin =
        killerUnit != nullptr ? killerUnit->CurrentObjectProxy() : InGameObjectIdProxy();
    const Engine::Vector3 point = source != nullptr ? source->GetTransform().Position() : Engine::Vector3();
    // The null check only guards the read of the maximum; `DoDamage` ignores a null target. Death
    // protection still applies: at 100 of 100 the hit is cut to 0.
    HealthExtensions::DoDamage(target, target != nullptr ? target->MaxHealth() : 0.0f, origin, std::nullopt,
                               point);
}

}  // namespace MainProject::UnitPart
