#pragma once

#include "levelscript/actions/LinkEnemiesHelper.h"
#include "levelscript/actions/NarrativeStageActionQuestBase.h"

namespace MainProject {

/// A quest counting the linked enemies killed, with the screen-edge arrows pointing at them.
class NarrativeStageActionKillEnemiesQuest : public NarrativeStageActionQuestBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        NarrativeStageActionQuestBase::VisitFields(visit);
        visit("linkedEnemiesHelper", linkedEnemiesHelper);
        visit("showOffscreenTargets", showOffscreenTargets);
    }

protected:
    void OnStartStage() override;
    bool FinishQuestOnEnd() const override { return false; }
    std::shared_ptr<BaseQuest> GenerateQuest() override;

private:
    LinkEnemiesHelper linkedEnemiesHelper;
    bool showOffscreenTargets = true;
};

}  // namespace MainProject
