#include "citylife/ai/actions/RunFromPlayerAIAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/FlightDestination.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(RunFromPlayerAIActionConfig);

std::unique_ptr<AiAction> RunFromPlayerAIActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<RunFromPlayerAIAction>(target, *this);
}

namespace {

/// The player's car or unit; null without a level or a player unit.
const Engine::Transform* PlayerTransform() {
    const InGameContext* context = InGameContext::Current.get();
    const UserUnitController* player = context != nullptr ? context->UserUnitController.Get() : nullptr;
    return player != nullptr ? player->Current().GetActiveTransform() : nullptr;
}

}  // namespace

StepSequence RunFromPlayerAIAction::Implementation() {
    if (PlayerTransform() == nullptr) {
        co_return;
    }
    minTimeToExit = Engine::Time::GameTime() + Config().MinTimeToExit;
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(UnitPart::SpeedState::Run);
    }
    while (const Engine::Transform* threat = PlayerTransform()) {
        const Engine::Vector3 from = Target().transform().Position();
        const Engine::Vector3 at = threat->Position();
        difference = from - at;
        if (difference.Magnitude() > Config().MinDistanceToExit && Engine::Time::GameTime() > minTimeToExit) {
            if (MoveController() != nullptr) {
                MoveController()->SetSpeedState(UnitPart::SpeedState::Normal);
            }
            co_return;
        }
        const Engine::Vector3 goal =
            FlightDestination::Choose(from, at, Config().EscapeRange, Config().SampleDistance);
        co_yield MoveExtensions::MoveByNavigation(Unit(), goal, nullptr, std::nullopt,
                                                  Config().ResampleDelay);
    }
}

}  // namespace MainProject
