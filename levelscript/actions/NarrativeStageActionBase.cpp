/*
 * Ties a component to the stage on its object and turns the stage's events into the virtual hooks.
 * `Awake` subscribes to the start event, each start subscribes to the ended flag, and the flag
 * turning true removes that subscription and calls `OnEndStage`.
 */
#include "levelscript/actions/NarrativeStageActionBase.h"

#include "levelscript/script/NarrativeStage.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageActionBase);

void NarrativeStageActionBase::Awake() {
    stage = GetObject().GetComponent<NarrativeStage>();
    // Runs even when no stage was found, so an override has to check `Stage()` for null.
    OnInitialized();
    NarrativeStage* own = stage.Get();
    if (own == nullptr) {
        return;
    }
    // Never removed: the action runs again each time its stage starts.
    own->OnStartStage.Subscribe(this, &NarrativeStageActionBase::HandleStageStarted);
    // Catches up with a stage that became active before this subscription existed.
    if (own->IsActive()) {
        HandleStageStarted();
    }
}

void NarrativeStageActionBase::OnDestroy() {
    if (NarrativeStage* own = stage.Get()) {
        own->OnStartStage.UnsubscribeAll(this);
        own->OnChangeEnded.UnsubscribeAll(this);
    }
}

void NarrativeStageActionBase::HandleStageStarted() {
    NarrativeStage* own = stage.Get();
    if (own == nullptr) {
        return;
    }
    // Subscribed before the hook runs, otherwise a stage completed inside `OnStartStage` would end
    // unheard.
    own->OnChangeEnded.Subscribe(this, &NarrativeStageActionBase::HandleStageEnded);
    OnStartStage();
}

void NarrativeStageActionBase::HandleStageEnded(bool ended) {
    if (!ended) {
        return;
    }
    if (NarrativeStage* own = stage.Get()) {
        own->OnChangeEnded.Unsubscribe(this, &NarrativeStageActionBase::HandleStageEnded);
    }
    OnEndStage();
}

}  // namespace MainProject
