#pragma once

#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace MainProject {

class SurvivalUnitBase;
class WorkBuildingBase;

/// Puts a rescued survivor to work two frames after its stage starts (the base has registered its
/// buildings by then), and stops the survivor's custom clip so it walks off to work. A survivor
/// already at work is left at its post.
class NarrativeStageForceWorkForSurvivor : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("surv", surv);
        visit("work", work);
    }

protected:
    void OnStartStage() override;

private:
    Engine::Routine AssignRoutine();

    Engine::Ref<SurvivalUnitBase> surv;
    Engine::Ref<WorkBuildingBase> work;
};

}  // namespace MainProject
