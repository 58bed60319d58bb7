/*
 * Gives unit actions their shared parts and their way of coming to rest. The parts are found once
 * per action and held weakly, so each use has to ask again whether they still exist.
 */
#include "citylife/ai/AiActionUnitBase.h"

#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/core/Log.h"
#include "units/movement/IUnitInputProvider.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject {

bool AiActionUnitBaseConfig::IsValidFor(ISceneObject& target) const {
    return ISceneObjectExtensions::GetComponent<UnitPart::IUnit>(&target) != nullptr &&
           AiActionConfig::IsValidFor(target);
}

AiActionUnitParts AiActionUnitParts::Find(ISceneObject& target, const std::string& actionName) {
    AiActionUnitParts parts;
    parts.Unit = ISceneObjectExtensions::GetComponent<UnitPart::IUnit>(&target);
    if (!parts.Unit) {
        Engine::Log::Error("Unit are null on action " + actionName);
        return parts;
    }
    // The locomotion comes from the unit, the input from the target's own components; without a
    // unit both stay empty.
    parts.MoveController = parts.Unit->UnitMoveController();
    parts.InputProvider = ISceneObjectExtensions::GetComponent<UnitPart::IUnitInputProvider>(&target);
    return parts;
}

// A coroutine: its parameters are taken by value and live in its frame, so the weak references
// stay usable even when the step runs later than the call.
StepSequence AiActionUnitParts::StandStill(Engine::Ref<UnitPart::IUnitMoveController> moveController,
                                           Engine::Ref<UnitPart::IUnitInputProvider> inputProvider) {
    SetSpeed(moveController.Get(), UnitPart::SpeedState::Normal);
    if (UnitPart::IUnitInputProvider* input = inputProvider.Get()) {
        input->SetCurrentMoveDirection(std::nullopt);
    }
    // Makes the body a coroutine although it never waits.
    co_return;
}

void AiActionUnitParts::SetSpeed(UnitPart::IUnitMoveController* moveController, UnitPart::SpeedState state) {
    if (moveController != nullptr) {
        moveController->SetSpeedState(state);
    }
}

}  // namespace MainProject
