/*
 * Stores a quest's progress and goal, raises the matching change event, and then settles
 * completion from both values.
 */
#include "levelscript/quests/BaseQuest.h"

namespace MainProject {

void BaseQuest::SetQuestCurrentValue(int value) {
    // Both values are saved before the write, since AfterChange needs them to tell a fresh
    // completion from an old one.
    const int formerCurrent = currentValue;
    const int formerDestination = destinationValue;
    currentValue = value;
    OnChangeCurrentValue.Raise(*this);
    AfterChange(formerCurrent, formerDestination);
}

void BaseQuest::SetQuestDestinationValue(int value) {
    const int formerCurrent = currentValue;
    const int formerDestination = destinationValue;
    destinationValue = value;
    OnChangeDestination.Raise(*this);
    AfterChange(formerCurrent, formerDestination);
}

void BaseQuest::AfterChange(int formerCurrent, int formerDestination) {
    // A handler of the change event may have moved the values again: judge what stands now.
    if (currentValue < destinationValue) {
        return;
    }
    isActive = false;
    // With a goal of 3, going from 2 to 3 raises OnCompleted; going on to 4 only clears the active
    // flag again.
    if (formerCurrent < formerDestination) {
        OnCompleted.Raise(*this);
    }
}

void BaseQuest::FinishImmideatelly() {
    if (!IsCompleted()) {
        // Going through the setter raises the change event as well as the completion.
        SetQuestCurrentValue(destinationValue);
    }
}

}  // namespace MainProject
