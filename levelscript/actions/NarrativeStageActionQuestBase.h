#pragma once

#include <memory>

#include "levelscript/actions/NarrativeStageActionBase.h"
#include "levelscript/quests/QuestVisualConfig.h"
#include "levelscript/quests/QuestVisualInfo.h"

namespace MainProject {

class BaseQuest;

/// A stage action that makes a quest and shows it as the level's active quest; told so, the quest's
/// completion ends the stage and or finishes the level.
class NarrativeStageActionQuestBase : public NarrativeStageActionBase {
public:
    /// The quest made at the last stage start, or null.
    BaseQuest* Quest() const { return quest.get(); }

    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("finishGameOnCompleted", finishGameOnCompleted);
        visit("finishStageOnQuestComplete", finishStageOnQuestComplete);
        visit("visualInfo", visualInfo);
    }

protected:
    void OnStartStage() override;
    void OnEndStage() override;
    /// Whether the stage's end completes a quest still open.
    virtual bool FinishQuestOnEnd() const = 0;
    virtual std::shared_ptr<BaseQuest> GenerateQuest() = 0;

private:
    void OnQuestCompleted(BaseQuest& completed);
    void DropQuestSubscription();

    bool finishGameOnCompleted = false;
    bool finishStageOnQuestComplete = false;
    QuestVisualInfo visualInfo;
    std::shared_ptr<BaseQuest> quest;
};

}  // namespace MainProject
