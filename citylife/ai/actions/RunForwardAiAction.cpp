/*
 * Feeds a fixed move direction to the unit's input provider for a set time and then withdraws it,
 * without any navigation.
 */
#include "citylife/ai/actions/RunForwardAiAction.h"

#include "citylife/ai/Estimation.h"
#include "frame/ids/ISceneObject.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject {

TOWNHOLD_REFLECTED(RunForwardAiActionConfig);

std::unique_ptr<AiAction> RunForwardAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<RunForwardAiAction>(target, *this);
}

StepSequence RunForwardAiAction::Implementation() {
    if (InputProvider() != nullptr) {
        // The forward direction is sampled once, so turning during the dash does not bend its
        // course.
        InputProvider()->SetCurrentMoveDirection(Target().transform().Forward());
    }
    co_yield AiWaitForSeconds(Config().Duration);
    // The provider is fetched and tested again because it may have changed during the wait. An
    // empty optional withdraws the direction instead of setting a zero one.
    if (InputProvider() != nullptr) {
        InputProvider()->SetCurrentMoveDirection(std::nullopt);
    }
}

}  // namespace MainProject
