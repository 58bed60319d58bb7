#include "citylife/ai/actions/RunFromKillerAIAction.h"

#include <limits>

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/FlightDestination.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/ids/IInGameObject.h"
#include "frame/ids/ISceneObject.h"
#include "frame/units/IUnit.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/actions/EmotionConfig.h"
#include "units/actions/EmotionExtensions.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/IUnitStats.h"

namespace MainProject {

TOWNHOLD_REFLECTED(RunFromKillerAIActionConfig);

std::unique_ptr<AiAction> RunFromKillerAIActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<RunFromKillerAIAction>(target, *this);
}

namespace {

/// The remembered killer nearest to `from` (strictly), or a null handle.
InGameObjectIdProxy NearestKiller(const UnitPart::IUnitStats* stats, Engine::Vector3 from) {
    InGameObjectIdProxy nearest;
    if (stats == nullptr) {
        return nearest;
    }
    float bestSquared = std::numeric_limits<float>::max();
    for (const InGameObjectIdProxy& killer : stats->KillersMemory()) {
        const IInGameObject* object = killer.Value();
        if (object == nullptr) {
            continue;
        }
        const float squared = (object->transform().Position() - from).SqrMagnitude();
        if (squared < bestSquared) {
            bestSquared = squared;
            nearest = killer;
        }
    }
    return nearest;
}

}  // namespace

void RunFromKillerAIAction::LowerFear(float amount) const {
    if (UnitPart::IUnitStats* stats = Unit() != nullptr ? Unit()->Stats() : nullptr) {
        stats->SetCurrentFear(stats->CurrentFear() - amount);
    }
}

StepSequence RunFromKillerAIAction::Implementation() {
    const InGameObjectIdProxy killer =
        NearestKiller(Unit() != nullptr ? Unit()->Stats() : nullptr, Target().transform().Position());
    if (killer.Value() == nullptr) {
        co_return;
    }
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(UnitPart::SpeedState::Run);
    }
    if (Engine::Time::GameTime() > emotionLockTime) {
        UnitPart::EmotionExtensions::PlayEmotion(Unit(), Config().EnterActionEmotion);
        emotionLockTime = Engine::Time::GameTime() + EMOTION_LOCK_SECONDS;
        LowerFear(Config().DecreaseFear / 4.0f);
    }
    while (const IInGameObject* threat = killer.Value()) {
        const Engine::Vector3 from = Target().transform().Position();
        const Engine::Vector3 at = threat->transform().Position();
        difference = from - at;
        const Engine::Vector3 goal =
            FlightDestination::Choose(from, at, Config().EscapeRange, Config().SampleDistance);
        co_yield MoveExtensions::MoveByNavigation(Unit(), goal);
        LowerFear(Config().DecreaseFear);
    }
}

}  // namespace MainProject
