/*
 * Completes a chosen stage when the player's current body enters the trigger volume, at once or
 * after a delay. The entry is first checked against the stage's state and then against the body
 * under control, so other colliders have no effect.
 */
#include "levelscript/script/NarrativeTriggerUserEntered.h"

#include "frame/context/InGameContext.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeTriggerUserEntered);

void NarrativeTriggerUserEntered::OnTriggerEnter(Engine::Collider& other) {
    NarrativeStage* stage = stageToComplete.Get();
    // OnlySameStage ignores the player while the stage is not running, so walking through early
    // does not end it in advance.
    if (stage == nullptr || (detectionType == DetectionType::OnlySameStage && !stage->IsActive())) {
        return;
    }
    const UserUnitController* controller = InGameContext::Current != nullptr
                                               ? InGameContext::Current->UserUnitController.Get()
                                               : Engine::Find::FirstObjectOfType<UserUnitController>();
    const Engine::Transform* body =
        controller != nullptr ? controller->Current().GetActiveTransform() : nullptr;
    // Only the body itself: a child collider (a weapon, a ragdoll part) is not the player arriving.
    if (body == nullptr || &other.GetObject() != &body->GetObject()) {
        return;
    }
    // A negative delay completes the stage within this call; zero already takes the routine below.
    if (delay < 0) {
        stage->CompleteStage();
        return;
    }
    // The wait is started once: leaving and entering again neither restarts nor doubles it.
    if (!completeRoutineStarted) {
        completeRoutineStarted = true;
        completeRoutine = StartRoutine(CompleteRoutine(delay));
    }
}

Engine::Routine NarrativeTriggerUserEntered::CompleteRoutine(float seconds) {
    co_await Engine::WaitSeconds{seconds};
    // The stage is looked up again because it may have been destroyed during the wait.
    if (NarrativeStage* stage = stageToComplete.Get()) {
        stage->CompleteStage();
    }
}

}  // namespace MainProject
