/*
 * Ends a narrative stage once its target zone is completed. Starting the stage subscribes Test to
 * the zone's change event, and Test completes the stage directly or by way of DelayRoutine when a
 * delay is set.
 */
#include "economy/building/NarrativeStageBuildBuilding.h"

#include "economy/building/BuildableZone.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageBuildBuilding);

void NarrativeStageBuildBuilding::OnStartStage() {
    BuildableZone* zone = target.Get();
    if (zone == nullptr) {
        return;
    }
    // One subscription however often the stage runs: a second would complete it twice.
    zone->OnChange.Unsubscribe(this, &NarrativeStageBuildBuilding::Test);
    zone->OnChange.Subscribe(this, &NarrativeStageBuildBuilding::Test);
    // The zone may have been completed before the stage began, so its state is checked now instead
    // of waiting for a change that may not come.
    Test();
}

void NarrativeStageBuildBuilding::OnDestroy() {
    if (BuildableZone* zone = target.Get()) {
        zone->OnChange.UnsubscribeAll(this);
    }
    NarrativeStageActionBase::OnDestroy();
}

void NarrativeStageBuildBuilding::Test() {
    BuildableZone* zone = target.Get();
    if (zone == nullptr || !zone->IsCompleted()) {
        return;
    }
    if (delayToNextStage > 0) {
        if (GetObject().IsActiveInHierarchy()) {
            StartRoutine(DelayRoutine());
        }
        return;
    }
    if (NarrativeStage* stage = Stage()) {
        stage->CompleteStage();
    }
}

Engine::Routine NarrativeStageBuildBuilding::DelayRoutine() {
    co_await Engine::WaitSeconds{delayToNextStage};
    // The stage is looked up again after the wait, not carried across it, so a stage gone by then
    // is passed over.
    if (NarrativeStage* stage = Stage()) {
        stage->CompleteStage();
    }
}

}  // namespace MainProject
