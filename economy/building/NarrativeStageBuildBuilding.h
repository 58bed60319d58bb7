#pragma once

#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace MainProject {

class BuildableZone;

/// Waits for a build zone to be paid for, then completes its stage (after a delay when one is set).
/// The zone's subscription stays for the action's life.
class NarrativeStageBuildBuilding : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("target", target);
        visit("delayToNextStage", delayToNextStage);
    }

    void OnDestroy() override;

protected:
    void OnStartStage() override;

private:
    void Test();
    Engine::Routine DelayRoutine();

    Engine::Ref<BuildableZone> target;
    float delayToNextStage = 0;  ///< game seconds from the zone's completion to the stage's end
};

}  // namespace MainProject
