/*
 * Swaps the level's active quest, closing an unfinished one by filling its current value up to its
 * destination; listeners are told last, so they already read the new quest.
 */
#include "levelscript/quests/QuestsController.h"

#include "levelscript/quests/BaseQuest.h"

namespace MainProject {

QuestsController::QuestsController() = default;
QuestsController::~QuestsController() = default;

void QuestsController::SetActiveQuest(std::shared_ptr<BaseQuest> quest) {
    if (activeQuest != nullptr && !activeQuest->IsCompleted()) {
        activeQuest->SetQuestCurrentValue(activeQuest->QuestDestinationValue());
    }
    activeQuest = std::move(quest);
    OnActiveQuestChanged.Raise();
}

}  // namespace MainProject
