#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "levelscript/actions/LinkEnemiesHelper.h"
#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Routine.h"

namespace MainProject {

/// Holding out: the stage ends after a time, or shortly after the linked enemies are thinned out.
class NarrativeStageActionKillBeforeTime : public NarrativeStageActionBase {
public:
    /// Seconds between two counts of the enemies left, game time.
    static constexpr float CHECK_INTERVAL = 1.0f;
    /// Seconds from a count at or below the minimum to the stage's end, game time.
    static constexpr float DELAY_AFTER_FEW_LEFT = 2.0f;

    template <class V>
    void VisitFields(V& visit) {
        visit("delayToFinishStage", delayToFinishStage);
        visit("minEnemyCountToFinishStage", minEnemyCountToFinishStage);
        visit("linkedEnemiesHelper", linkedEnemiesHelper);
    }

protected:
    void OnStartStage() override;
    void OnEndStage() override;

private:
    Engine::Routine WaitRoutine();
    void CompleteOwnStage();

    float delayToFinishStage = 30;       ///< game seconds from the stage start to its end at the latest
    int minEnemyCountToFinishStage = 2;  ///< enemies left, >= 0, at which the stage ends early
    LinkEnemiesHelper linkedEnemiesHelper;
    std::vector<UnitPart::UnitIdProxy> enemies;
    Engine::RoutineHandle routine;
};

/// Finishes the level when its stage ends.
class NarrativeActionFinishGameOnStageComplete : public NarrativeStageActionBase {
protected:
    void OnEndStage() override;
};

}  // namespace MainProject
