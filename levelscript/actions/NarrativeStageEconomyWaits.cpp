/*
 * Two stage actions that wait on the economy: one completes its stage when a building zone is
 * completed, the other when no listed structure is left unfixed. Both subscribe their Test to
 * change events at stage start and also run it once straight away, so a goal met beforehand needs
 * no further event. Each later event runs Test again, which reads the current state afresh.
 */
#include "levelscript/actions/NarrativeStageEconomyWaits.h"

#include "economy/building/BuildableZone.h"
#include "economy/structures/FixableObjectBase.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageBuildBuilding);
TOWNHOLD_COMPONENT(NarrativeStageFixFixables);

void NarrativeStageBuildBuilding::OnStartStage() {
    BuildableZone* zone = target.Get();
    if (zone == nullptr) {
        return;
    }
    // One subscription however often the stage runs: a second would complete it twice.
    zone->OnChange.Unsubscribe(this, &NarrativeStageBuildBuilding::Test);
    zone->OnChange.Subscribe(this, &NarrativeStageBuildBuilding::Test);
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
        // The wait is started only while this object is active in the hierarchy; on an inactive
        // one nothing is scheduled, and Test has to run again to get another chance.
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
    // The stage is looked up after the wait, not before it, because it may be gone by then.
    if (NarrativeStage* stage = Stage()) {
        stage->CompleteStage();
    }
}

void NarrativeStageFixFixables::OnStartStage() {
    for (const Engine::Ref<FixableObjectBase>& fixable : fixables) {
        if (FixableObjectBase* structure = fixable.Get()) {
            // Removing first leaves one subscription per structure, even when the stage starts
            // again or the list names a structure twice.
            structure->OnChanged.Unsubscribe(this, &NarrativeStageFixFixables::Test);
            structure->OnChanged.Subscribe(this, &NarrativeStageFixFixables::Test);
        }
    }
    Test();
}

void NarrativeStageFixFixables::OnDestroy() {
    UnsubscribeAll();
    NarrativeStageActionBase::OnDestroy();
}

void NarrativeStageFixFixables::Test() {
    for (const Engine::Ref<FixableObjectBase>& fixable : fixables) {
        const FixableObjectBase* structure = fixable.Get();
        // Empty references do not block: with one lost structure and two fixed ones the stage
        // completes, and an empty list completes it at once.
        if (structure != nullptr && !structure->IsFixed()) {
            return;
        }
    }
    UnsubscribeAll();
    if (NarrativeStage* stage = Stage()) {
        stage->CompleteStage();
    }
}

void NarrativeStageFixFixables::UnsubscribeAll() {
    for (const Engine::Ref<FixableObjectBase>& fixable : fixables) {
        if (FixableObjectBase* structure = fixable.Get()) {
            structure->OnChanged.UnsubscribeAll(this);
        }
    }
}

}  // namespace MainProject
