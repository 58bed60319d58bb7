/*
 * Turns a repeated head count into quest progress: each step measures the targets left against the
 * highest count so far, and polling ends at the first count of zero.
 */
#include "levelscript/quests/PollingQuest.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

PollingQuest::~PollingQuest() {
    // The routine works on this object, so it must not outlive it.
    Engine::RoutineScheduler::Stop(polling);
}

void PollingQuest::StartPolling(Engine::Component& host) {
    if (!host.GetObject().IsActiveInHierarchy()) {
        Step(true);
        return;
    }
    polling = host.StartRoutine(Poll());
}

Engine::Routine PollingQuest::Poll() {
    bool first = true;
    while (!Step(first)) {
        first = false;
        co_await Engine::WaitFrame{};
    }
}

bool PollingQuest::Step(bool first) {
    const int count = CountTargets();
    if (!first) {
        SetQuestDestinationValue(std::max(QuestDestinationValue(), count));
    }
    if (count <= 0) {
        SetQuestCurrentValue(QuestDestinationValue());
        return true;
    }
    // Raised first, so the difference below cannot go negative: from a destination of 1, counts of
    // 3, 5 and 2 give 0/3, 0/5 and 3/5.
    SetQuestDestinationValue(std::max(QuestDestinationValue(), count));
    SetQuestCurrentValue(QuestDestinationValue() - count);
    return false;
}

}  // namespace MainProject
