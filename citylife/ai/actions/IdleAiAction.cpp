/*
 * Clears the unit's move direction once and then waits for the configured time. A unit without an
 * input provider just waits.
 */
#include "citylife/ai/actions/IdleAiAction.h"

#include "citylife/ai/Estimation.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "platform/data/TypeRegistry.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject {

TOWNHOLD_REFLECTED(IdleAiActionConfig);

std::unique_ptr<AiAction> IdleAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<IdleAiAction>(target, *this);
}

StepSequence IdleAiAction::Implementation() {
    if (InputProvider() != nullptr) {
        // Done before the wait, so that no direction set earlier through this provider stays in
        // force during it.
        InputProvider()->SetCurrentMoveDirection(std::nullopt);
    }
    co_yield AiWaitForSeconds(Config().WaitTime);
}

}  // namespace MainProject
