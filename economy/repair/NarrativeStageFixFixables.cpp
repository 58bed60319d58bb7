/*
 * Holds a stage open until no listed structure is left unrepaired. Starting the stage hooks one
 * check to each structure's change event and also runs it once straight away. Every later change
 * repeats the check over the whole list, and the pass that finds nothing broken completes the
 * stage.
 */
#include "economy/repair/NarrativeStageFixFixables.h"

#include "economy/structures/FixableObjectBase.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageFixFixables);

void NarrativeStageFixFixables::OnStartStage() {
    for (const Engine::Ref<FixableObjectBase>& fixable : fixables) {
        if (FixableObjectBase* structure = fixable.Get()) {
            // Unsubscribing first leaves one hook per structure even when the stage starts again
            // or the list names a structure twice.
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
        // An empty reference counts as mended, so it can't hold the stage back.
        if (structure != nullptr && !structure->IsFixed()) {
            return;
        }
    }
    // Unhooked before completing, so later changes don't complete the stage again.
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
