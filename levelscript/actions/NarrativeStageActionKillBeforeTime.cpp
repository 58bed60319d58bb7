/*
 * Ends the stage from a polling routine, either when its time is up or when few enough enemies
 * remain available. The stage start takes the handles and launches the routine, and the stage end
 * stops it. A second action here only finishes the level at its stage's end.
 */
#include "levelscript/actions/NarrativeStageActionKillBeforeTime.h"

#include "levelscript/actions/EnemyHandles.h"
#include "levelscript/actions/LevelFinish.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionKillBeforeTime);
TOWNHOLD_COMPONENT(NarrativeActionFinishGameOnStageComplete);

void NarrativeStageActionKillBeforeTime::OnStartStage() {
    enemies = linkedEnemiesHelper.GetEnemies();
    // A start that follows another without an end between them must not leave two routines
    // running.
    StopRoutine(routine);
    if (GetObject().IsActiveInHierarchy()) {
        routine = StartRoutine(WaitRoutine());
    }
}

void NarrativeStageActionKillBeforeTime::OnEndStage() {
    StopRoutine(routine);
}

Engine::Routine NarrativeStageActionKillBeforeTime::WaitRoutine() {
    const double targetTime = Engine::Time::GameTimeExact() + delayToFinishStage;
    // The deadline is looked at only between waits: a delay of 2.5 with checks every second leaves
    // the loop at about 3 seconds. A delay of zero or less completes the stage at once.
    while (targetTime > Engine::Time::GameTimeExact()) {
        co_await Engine::WaitSeconds{CHECK_INTERVAL};
        // The minimum is inclusive: with 2, five enemies end the stage early once three are
        // unavailable.
        if (EnemyHandles::CountAvailable(enemies) <= minEnemyCountToFinishStage) {
            co_await Engine::WaitSeconds{DELAY_AFTER_FEW_LEFT};
            CompleteOwnStage();
            co_return;
        }
    }
    CompleteOwnStage();
}

void NarrativeStageActionKillBeforeTime::CompleteOwnStage() {
    if (NarrativeStage* stage = Stage()) {
        stage->CompleteStage();
    }
}

void NarrativeActionFinishGameOnStageComplete::OnEndStage() {
    LevelFinish::FinishGame();
}

}  // namespace MainProject
