#pragma once

#include "levelscript/actions/NarrativeStageActionQuestBase.h"

namespace MainProject {

/// A one-step task shown while its stage runs and completed when the stage ends.
class NarrativeStageActionSimpleQuest : public NarrativeStageActionQuestBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        NarrativeStageActionQuestBase::VisitFields(visit);
        visit("playSoundOnFinish", playSoundOnFinish);
    }

protected:
    bool FinishQuestOnEnd() const override { return true; }
    std::shared_ptr<BaseQuest> GenerateQuest() override;

private:
    bool playSoundOnFinish = false;
};

}  // namespace MainProject
