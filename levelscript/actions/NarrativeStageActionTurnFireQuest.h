#pragma once

#include "levelscript/actions/NarrativeStageActionQuestBase.h"

namespace MainProject {

/// A quest done once nothing burns, with the screen-edge flame pointing at the nearest fire.
class NarrativeStageActionTurnFireQuest : public NarrativeStageActionQuestBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        NarrativeStageActionQuestBase::VisitFields(visit);
        visit("showOffscreenTargets", showOffscreenTargets);
    }

protected:
    bool FinishQuestOnEnd() const override { return true; }
    std::shared_ptr<BaseQuest> GenerateQuest() override;

private:
    bool showOffscreenTargets = true;
};

}  // namespace MainProject
