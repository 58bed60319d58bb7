/*
 * Makes a quest that the end of its own stage leaves open, and completes it when `estimatedStage`
 * reports a change of its ended flag. Without that stage nothing here completes the quest.
 */
#include "levelscript/actions/NarrativeStageActionLongQuest.h"

#include "levelscript/quests/BaseQuest.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionLongQuest);

std::shared_ptr<BaseQuest> NarrativeStageActionLongQuest::GenerateQuest() {
    longQuest = std::make_shared<BaseQuest>();
    if (NarrativeStage* watched = estimatedStage.Get()) {
        // Each start of the own stage comes through here, so the earlier subscription is cleared
        // first.
        watched->OnChangeEnded.UnsubscribeAll(this);
        watched->OnChangeEnded.Subscribe(this, &NarrativeStageActionLongQuest::OnEstimatedStageChanged);
    }
    return longQuest;
}

void NarrativeStageActionLongQuest::OnEstimatedStageChanged(bool) {
    // The flag's direction is ignored; a quest already at its destination value is left alone.
    if (longQuest != nullptr && longQuest->QuestCurrentValue() < longQuest->QuestDestinationValue()) {
        longQuest->SetQuestCurrentValue(longQuest->QuestDestinationValue());
    }
}

void NarrativeStageActionLongQuest::OnDestroy() {
    if (NarrativeStage* watched = estimatedStage.Get()) {
        // The base class unsubscribes only from the action's own stage, so this one is released
        // here.
        watched->OnChangeEnded.UnsubscribeAll(this);
    }
    NarrativeStageActionQuestBase::OnDestroy();
}

}  // namespace MainProject
