/*
 * Each enabling starts a routine that waits two frames, then sends one damage request for a share
 * of the maximum health.
 */
#include "units/health/HealthDecreaseController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(HealthDecreaseController);

void HealthDecreaseController::OnEnable() {
    StartRoutine(DecreaseRoutine());
}

Engine::Routine HealthDecreaseController::DecreaseRoutine() {
    // A `UnitHealth` stands at 0 until its first `Set`, which would overwrite any damage dealt
    // before it.
    co_await Engine::WaitFrame{};
    co_await Engine::WaitFrame{};
    // An object without a health is left alone.
    if (IHealth* health = GetObject().GetComponent<IHealth>()) {
        // The share is of the maximum, not of what is left: 0.5 of 100 takes 50, so a health at 30
        // drops to 0.
        HealthExtensions::DoDamage(health, health->MaxHealth() * decreasedValue, InGameObjectIdProxy(),
                                   std::nullopt, GetTransform().Position());
    }
}

}  // namespace MainProject::UnitPart
