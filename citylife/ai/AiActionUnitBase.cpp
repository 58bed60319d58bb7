#include "citylife/ai/AiActionUnitBase.h"

#include "frame/ids/ISceneObjectExtensions.h"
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
    if (parts.Unit == nullptr) {
        Engine::Log::Error("Unit are null on action " + actionName);
        return parts;
    }
    parts.MoveController = parts.Unit->UnitMoveController();
    parts.InputProvider = ISceneObjectExtensions::GetComponent<UnitPart::IUnitInputProvider>(&target);
    return parts;
}

StepSequence AiActionUnitParts::StandStill(UnitPart::IUnitMoveController* moveController,
                                           UnitPart::IUnitInputProvider* inputProvider) {
    if (moveController != nullptr) {
        moveController->SetSpeedState(UnitPart::SpeedState::Normal);
    }
    if (inputProvider != nullptr) {
        inputProvider->SetCurrentMoveDirection(std::nullopt);
    }
    co_return;
}

}  // namespace MainProject
