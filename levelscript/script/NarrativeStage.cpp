/*
 * Holds the life cycle shared by all kinds of stage. StartStage marks the stage active, places the
 * player, runs the kind's own start and only then tells listeners and analytics; CompleteStage
 * clears the active flag and ends the stage. The ended flag changes only through SetIsEnded, which
 * keeps repeated completions from being reported twice.
 */
#include "levelscript/script/NarrativeStage.h"

#include "frame/Game.h"
#include "frame/ads/AnalyticsController.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

void NarrativeStage::SetIsEnded(bool value) {
    if (isEnded == value) {
        return;
    }
    isEnded = value;
    if (Game::AnalyticsController != nullptr) {
        Game::AnalyticsController->LevelStageCompleted(GetObject().Name(), stageNumber);
    }
    // Raised after the flag is stored, so a listener that asks the stage reads the new value.
    OnChangeEnded.Raise(value);
}

void NarrativeStage::StartStage(const NarrativeStageStartOptions& options) {
    isActive = true;
    Teleport(options);
    StartStageImpl(options);
    OnStartStage.Raise();
    if (Game::AnalyticsController != nullptr) {
        Game::AnalyticsController->LevelStageStarted(GetObject().Name(), stageNumber);
    }
}

void NarrativeStage::CompleteStage() {
    // Cleared first, so listeners to the ended change no longer see the stage as active.
    isActive = false;
    SetIsEnded(true);
}

void NarrativeStage::Teleport(const NarrativeStageStartOptions& options) {
    Engine::SceneObject* point = teleportPlayerThere.Get();
    // With OnlyInitialStage the player is moved when the script starts or resumes at this stage,
    // but not when it is reached in play.
    if (point == nullptr || (teleportOptions == OptionApplyType::OnlyInitialStage && !options.IsInitial)) {
        return;
    }
    // Without a level context the controller is looked up in the scene instead.
    UserUnitController* controller = InGameContext::Current != nullptr
                                         ? InGameContext::Current->UserUnitController.Get()
                                         : Engine::Find::FirstObjectOfType<UserUnitController>();
    Engine::Transform* body = controller != nullptr ? controller->Current().GetActiveTransform() : nullptr;
    if (body == nullptr) {
        return;
    }
    body->SetPositionAndRotation(point->GetTransform().Position(), point->GetTransform().Rotation());
    if (Engine::Rigidbody* rigidbody = body->GetObject().GetComponent<Engine::Rigidbody>()) {
        // A body carried over at speed would slide off the point the stage placed it on.
        rigidbody->SetVelocity(Engine::Vector3());
        rigidbody->SetAngularVelocity(Engine::Vector3());
    }
}

}  // namespace MainProject
