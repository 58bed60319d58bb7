#include "citylife/ai/actions/RunFromObjectsKeysAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/FlightDestination.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/helpers/DistanceExtensions.h"
#include "frame/ids/ISceneObject.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/UnitExtensions.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(RunFromObjectsKeysActionConfig);

std::unique_ptr<AiAction> RunFromObjectsKeysActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<RunFromObjectsKeysAction>(target, *this);
}

void RunFromObjectsKeysAction::GetClosestPursuer() {
    pursuer =
        Helpers::DistanceExtensions::GetClosestUnit(Target().transform().Position(), Config().PursuersTags);
    if (const UnitPart::IUnit* unit = pursuer.Value()) {
        targetTransform = &UnitPart::UnitExtensions::GetActiveTransform(*unit).GetObject();
        nextFindPersuerTime = Engine::Time::GameTime() + Config().DelayToFindNewPursuer;
    }
}

StepSequence RunFromObjectsKeysAction::Implementation() {
    pursuer = {};
    targetTransform = nullptr;
    GetClosestPursuer();
    if (targetTransform.Get() == nullptr) {
        co_return;
    }
    lastThreatPosition = targetTransform->GetTransform().Position();
    minTimeToExit = Engine::Time::GameTime() + Config().MinTimeToExit;
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(UnitPart::SpeedState::Run);
    }
    while (true) {
        if (nextFindPersuerTime < Engine::Time::GameTime()) {
            GetClosestPursuer();
        }
        if (targetTransform.IsUnset()) {
            co_return;
        }
        // A pursuer gone from the level (or back in the pool) is fled from where it was last seen.
        if (const Engine::SceneObject* threat = targetTransform.Get();
            threat != nullptr && pursuer.Value() != nullptr) {
            lastThreatPosition = threat->GetTransform().Position();
        }
        const Engine::Vector3 from = Target().transform().Position();
        difference = from - lastThreatPosition;
        if (difference.Magnitude() > Config().MinDistanceToExit && Engine::Time::GameTime() > minTimeToExit) {
            if (MoveController() != nullptr) {
                MoveController()->SetSpeedState(UnitPart::SpeedState::Normal);
            }
            co_return;
        }
        const Engine::Vector3 goal = FlightDestination::Choose(from, lastThreatPosition, Config().EscapeRange,
                                                               Config().SampleDistance);
        co_yield MoveExtensions::MoveByNavigation(Unit(), goal, nullptr, std::nullopt,
                                                  Config().ResampleDelay);
    }
}

}  // namespace MainProject
