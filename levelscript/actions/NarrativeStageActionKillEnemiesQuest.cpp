/*
 * Builds a kill quest from the linked enemies and, if enabled, points the off-screen arrows at the
 * same units.
 */
#include "levelscript/actions/NarrativeStageActionKillEnemiesQuest.h"

#include "levelscript/actions/OffScreenIndicator.h"
#include "levelscript/guidance/FindOffScreenHelpers.h"
#include "levelscript/quests/KillEnemiesQuest.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionKillEnemiesQuest);

std::shared_ptr<BaseQuest> NarrativeStageActionKillEnemiesQuest::GenerateQuest() {
    const std::vector<UnitPart::UnitIdProxy> enemies = linkedEnemiesHelper.GetEnemies();
    return std::make_shared<KillEnemiesQuest>(enemies);
}

void NarrativeStageActionKillEnemiesQuest::OnStartStage() {
    // The base goes first: it calls `GenerateQuest` and makes the quest active before the arrows
    // start.
    NarrativeStageActionQuestBase::OnStartStage();
    if (showOffscreenTargets) {
        // Makes a second set of handles from the same list; the parent is not searched again.
        LevelOffScreenIndicator<FindOffScreenTargetsArrowsHelper>("FindOffScreenTargetsArrowsHelper")
            .StartSearchForTargets(linkedEnemiesHelper.GetEnemies(), TargetIndicatorSkin::Bandit);
    }
}

}  // namespace MainProject
