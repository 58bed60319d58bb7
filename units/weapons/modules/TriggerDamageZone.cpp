/*
 * Deals a fixed amount of damage to the health found on the object of each collider that enters
 * the trigger.
 */
#include "units/weapons/modules/TriggerDamageZone.h"

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"

namespace MainProject::WeaponPart {

TOWNHOLD_COMPONENT(TriggerDamageZone);

void TriggerDamageZone::OnTriggerEnter(Engine::Collider& other) {
    if (UnitPart::IHealth* health = other.GetObject().GetComponent<UnitPart::IHealth>()) {
        // The request names no attacker and carries no push; the hit point is the zone's own
        // position.
        UnitPart::HealthExtensions::DoDamage(health, static_cast<float>(damage), InGameObjectIdProxy(),
                                             std::nullopt, GetTransform().Position());
    }
}

}  // namespace MainProject::WeaponPart
