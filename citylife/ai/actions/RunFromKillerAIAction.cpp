/*
 * Flees from the nearest remembered killer, chosen once at the start, in a series of full walks.
 * Each pass picks a new destination from where both stand at that moment, and fear drops after
 * each walk. The loop does not look at fear itself: it runs until the killer's handle no longer
 * resolves. The emotion lock outlasts a single run, so quick restarts do not replay the opening
 * reaction.
 */
#include "citylife/ai/actions/RunFromKillerAIAction.h"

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
#include "units/stats/UnitStatsExtensions.h"

namespace MainProject {

TOWNHOLD_REFLECTED(RunFromKillerAIActionConfig);

std::unique_ptr<AiAction> RunFromKillerAIActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<RunFromKillerAIAction>(target, *this);
}

// Subtracts without a lower limit of its own and does nothing for a missing unit or missing stats.
void RunFromKillerAIAction::LowerFear(float amount) const {
    if (UnitPart::IUnitStats* stats = Unit() != nullptr ? Unit()->Stats() : nullptr) {
        stats->SetCurrentFear(stats->CurrentFear() - amount);
    }
}

StepSequence RunFromKillerAIAction::Implementation() {
    // The empty tag list excludes no killer, unlike the revenge action, which passes its
    // configured tags.
    const InGameObjectIdProxy killer = UnitPart::UnitStatsExtensions::NearestKiller(
        Unit() != nullptr ? Unit()->Stats() : nullptr, Target().transform().Position(), {});
    if (killer.Value() == nullptr) {
        co_return;
    }
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(UnitPart::SpeedState::Run);
    }
    // The lock covers the first fear reduction as well as the emotion, so restarting the action
    // within the lock time does not calm the unit for free.
    if (Engine::Time::GameTime() > emotionLockTime) {
        UnitPart::EmotionExtensions::PlayEmotion(Unit(), Config().EnterActionEmotion);
        emotionLockTime = Engine::Time::GameTime() + EMOTION_LOCK_SECONDS;
        // With a DecreaseFear of 20, fear of 100 falls to 95 here, then to 75 and 55 after the
        // first two walks.
        LowerFear(Config().DecreaseFear / 4.0f);
    }
    // The handle is resolved anew on every pass, as the killer may disappear while the unit is
    // walking.
    while (const IInGameObject* threat = killer.Value()) {
        const Engine::Vector3 from = Target().transform().Position();
        const Engine::Vector3 at = threat->transform().Position();
        // Points from the killer to the unit, that is, in the direction of flight.
        difference = from - at;
        const Engine::Vector3 goal =
            FlightDestination::Choose(from, at, Config().EscapeRange, Config().SampleDistance);
        co_yield MoveExtensions::MoveByNavigation(Unit(), goal);
        LowerFear(Config().DecreaseFear);
    }
}

}  // namespace MainProject
