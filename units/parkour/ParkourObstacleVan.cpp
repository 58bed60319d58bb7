/*
 * Lets units other than the player climb into the van and takes them out of the world afterwards.
 * Its own climb start event launches a delayed push animation, while the finish step runs the base
 * completion first and then returns a living climber to the pool.
 */
#include "units/parkour/ParkourObstacleVan.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ParkourObstacleVan);

void ParkourObstacleVan::Awake() {
    OnClimbStarted.Subscribe(this, &ParkourObstacleVan::OnOwnClimbStarted);
}

void ParkourObstacleVan::OnDestroy() {
    OnClimbStarted.UnsubscribeAll(this);
}

void ParkourObstacleVan::TryParkour(UnitPart::IUnit& unit) {
    const UserUnitController* player =
        InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController : nullptr;
    // Tested before any movement, so the player is put on the ignore list even when standing
    // still.
    if (player != nullptr && player->Current().IsEqual(&unit)) {
        Ignore(unit.sceneObject());
        return;
    }
    ParkourObstacleClimbOverTrigger::TryParkour(unit);
}

void ParkourObstacleVan::FinishClimbOver(Engine::SceneObject& target) {
    // The base step comes first so that completion listeners get the climber before it is pooled.
    ParkourObstacleClimbOverTrigger::FinishClimbOver(target);
    // Alive, not available: the truck has just hidden the climber, and a death's own pool return
    // already ended its life before this climb was finished.
    const UnitPart::IUnit* climber = target.GetComponent<UnitPart::IUnit>();
    Shared::ObjectsPool* pool =
        InGameContext::Current != nullptr ? InGameContext::Current->ObjectsPool : nullptr;
    if (climber != nullptr && climber->IsAlive() && pool != nullptr) {
        pool->Push(&target);
    }
}

void ParkourObstacleVan::OnOwnClimbStarted(UnitPart::IUnit&) {
    // Each climb start runs its own delay, so two climbers give two pushes.
    StartRoutine(PushAfterDelay());
}

Engine::Routine ParkourObstacleVan::PushAfterDelay() {
    co_await Engine::WaitSeconds{pushDelay};
    if (Engine::Animator* animator = selfAnimator.Get()) {
        animator->SetTrigger(PUSH_KEY);
    }
}

}  // namespace MainProject
