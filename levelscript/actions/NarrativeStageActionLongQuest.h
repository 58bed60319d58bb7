#pragma once

#include "levelscript/actions/NarrativeStageActionQuestBase.h"
#include "platform/core/Ref.h"

namespace MainProject {

/// A one-step quest that keeps showing past its own stage until another stage's ended flag changes.
class NarrativeStageActionLongQuest : public NarrativeStageActionQuestBase {
public:
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        NarrativeStageActionQuestBase::VisitFields(visit);
        visit("estimatedStage", estimatedStage);
    }

protected:
    bool FinishQuestOnEnd() const override { return false; }
    std::shared_ptr<BaseQuest> GenerateQuest() override;

private:
    void OnEstimatedStageChanged(bool ended);

    Engine::Ref<NarrativeStage> estimatedStage;
    std::shared_ptr<BaseQuest> longQuest;  // the one the estimated stage completes
};

}  // namespace MainProject
