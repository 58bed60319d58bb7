/*
 * Runs a quest alongside a stage. The start asks the subclass for a quest, gives it its visuals,
 * makes it active and, if completion has a consequence, listens for it. Completion can then end
 * the stage, finish the level or both, while the stage's end can in turn complete the quest.
 */
#include "levelscript/actions/NarrativeStageActionQuestBase.h"

#include "frame/context/InGameContext.h"
#include "levelscript/actions/LevelFinish.h"
#include "levelscript/quests/BaseQuest.h"
#include "levelscript/quests/QuestsController.h"
#include "levelscript/script/NarrativeStage.h"

namespace MainProject {

void NarrativeStageActionQuestBase::OnStartStage() {
    // Has to precede the assignment below, after which the previous quest can no longer be reached
    // through `quest`.
    DropQuestSubscription();
    quest = GenerateQuest();
    if (quest == nullptr) {
        return;
    }
    quest->SetVisualData(visualInfo.GetVisualData());
    if (InGameContext::Current != nullptr && InGameContext::Current->QuestsController != nullptr) {
        InGameContext::Current->QuestsController->SetActiveQuest(quest);
    }
    if (!finishGameOnCompleted && !finishStageOnQuestComplete) {
        return;
    }
    // A quest may already be complete when made; it is handled directly instead of waiting for the
    // event.
    if (quest->IsCompleted()) {
        OnQuestCompleted(*quest);
    } else {
        quest->OnCompleted.Subscribe(this, &NarrativeStageActionQuestBase::OnQuestCompleted);
    }
}

void NarrativeStageActionQuestBase::OnEndStage() {
    // Skipping a completed quest matters when its completion is what ended the stage.
    if (FinishQuestOnEnd() && quest != nullptr && !quest->IsCompleted()) {
        quest->SetQuestCurrentValue(quest->QuestDestinationValue());
    }
}

void NarrativeStageActionQuestBase::OnQuestCompleted(BaseQuest&) {
    DropQuestSubscription();
    // With both flags set, the stage is completed before the level is finished.
    if (finishStageOnQuestComplete) {
        if (NarrativeStage* stage = Stage()) {
            stage->CompleteStage();
        }
    }
    if (finishGameOnCompleted) {
        LevelFinish::FinishGame();
    }
}

void NarrativeStageActionQuestBase::DropQuestSubscription() {
    if (quest != nullptr) {
        quest->OnCompleted.UnsubscribeAll(this);
    }
}

void NarrativeStageActionQuestBase::OnDestroy() {
    // The quest is shared with the quests controller and may outlive this action, so it must not
    // keep a subscription to it.
    DropQuestSubscription();
    NarrativeStageActionBase::OnDestroy();
}

}  // namespace MainProject
