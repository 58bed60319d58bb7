/*
 * Drives a level's stages as a small state machine. Start collects the stages, picks the first one
 * (authored or stored), hides the objects bound to later stages and enters it; from then on Update
 * watches the current stage and moves along its next-stage link once it has ended. Every change of
 * stage goes through GoToStage, which keeps the activation roots, the ended flags and the hidden
 * objects in step. Progress is one index in the settings store, written before a stage is entered
 * and deleted when the level completes.
 */
#include "levelscript/script/NarrativeSequence.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/levels/LevelsController.h"
#include "levelscript/script/NarrativeStage.h"
#include "levelscript/script/StageDeactivatedObjectBase.h"
#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/SettingsStore.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeSequence);

namespace {

bool Contains(const std::vector<Engine::Ref<Engine::SceneObject>>& list, const Engine::SceneObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

NarrativeSequence* NarrativeSequence::Find() {
    return Engine::Find::FirstObjectOfType<NarrativeSequence>();
}

void NarrativeSequence::Initialize() {
    // Start calls this too, so an earlier call from elsewhere must not collect and number the
    // stages twice.
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    std::vector<NarrativeStage*> found;
    GetObject().GetComponentsInChildren(found);
    // Sibling order, parent before child: the order a designer reads in the scene.
    std::stable_sort(found.begin(), found.end(), [](const NarrativeStage* a, const NarrativeStage* b) {
        // Stages under different parents can share an index; the stable sort then keeps them in
        // the order they were collected.
        return a->GetTransform().SiblingIndex() < b->GetTransform().SiblingIndex();
    });
    allStages.clear();
    for (size_t i = 0; i < found.size(); ++i) {
        // The number is one above the index GetStageId returns: the third stage has number 3 and
        // index 2.
        found[i]->Initialize(static_cast<int>(i) + 1);
        allStages.emplace_back(found[i]);
    }
    for (const Engine::Ref<NarrativeStage>& stage : allStages) {
        for (const Engine::Ref<Engine::SceneObject>& root : stage->ActivationControlRoots()) {
            // Several stages may share a root; it is listed once, so each switch handles it once.
            if (root && !Contains(allActivationControlRoots, root.Get())) {
                allActivationControlRoots.push_back(root);
            }
        }
    }
}

int NarrativeSequence::GetStageId(const NarrativeStage* stage) const {
    for (size_t i = 0; i < allStages.size(); ++i) {
        // The null test keeps a null stage from matching an emptied reference in the list.
        if (stage != nullptr && allStages[i].Get() == stage) {
            return static_cast<int>(i);
        }
    }
    Engine::Log::Error("Didn't find stage");
    return 0;
}

void NarrativeSequence::Start() {
    Initialize();
    if (Game::LevelsController != nullptr && !subscribedToLevels) {
        Game::LevelsController->OnBeforeCompleteLevel.Subscribe(this,
                                                                &NarrativeSequence::OnBeforeCompleteLevel);
        subscribedToLevels = true;
    }
    if (!autoStart) {
        return;
    }
    if (loadStage && Engine::SettingsStore::HasKey(LAST_STAGE_ID_KEY)) {
        // The key is shared by every level: an index this level does not have starts it from the top.
        const int stored = Engine::SettingsStore::GetInt(LAST_STAGE_ID_KEY);
        if (stored >= 0 && stored < static_cast<int>(allStages.size())) {
            // Overwriting firstStage makes the resumed stage the reference point for everything
            // below and for the reveal test in GoToStage.
            firstStage = allStages[static_cast<size_t>(stored)];
        }
    }
    const int firstId = GetStageId(firstStage.Get());
    for (const DeactivatedObjectInfo& entry : deactivatedObjects) {
        // Started at index 2, an entry bound to stage 3 is hidden, while entries bound to stages 1
        // and 2 are left as they are, their stage being reached already.
        if (GetStageId(entry.UntillStage.Get()) > firstId) {
            Deactivate(entry);
        }
    }
    for (const DeactivatedObjectInfo& entry : liveUntilObjects) {
        // The opposite test: started at index 2, objects that live until stage 1 or 2 are hidden
        // and those that live until stage 3 stay.
        if (GetStageId(entry.UntillStage.Get()) <= firstId) {
            Deactivate(entry);
        }
    }
    GoToStage(firstStage.Get(), true);
}

void NarrativeSequence::Update() {
    NarrativeStage* current = currentStage.Get();
    // Stages can be ended by triggers, actions or cutscenes; polling the flag here keeps the
    // switch out of their call stacks.
    if (current != nullptr && current->IsEnded()) {
        GoToNextStage();
    }
}

void NarrativeSequence::OnDestroy() {
    // The levels controller may be gone before this component is.
    if (subscribedToLevels && Game::LevelsController != nullptr) {
        Game::LevelsController->OnBeforeCompleteLevel.Unsubscribe(this,
                                                                  &NarrativeSequence::OnBeforeCompleteLevel);
    }
    subscribedToLevels = false;
}

void NarrativeSequence::OnBeforeCompleteLevel(const LevelInfo*) {
    // A completed level must not hand its stage index to the next level, which shares the key.
    levelCompleted = true;
    Engine::SettingsStore::DeleteKey(LAST_STAGE_ID_KEY);
}

void NarrativeSequence::GoToNextStage() {
    NarrativeStage* current = currentStage.Get();
    NarrativeStage* next = current != nullptr ? current->GetNextStage() : nullptr;
    // After the last stage the current one stays current and ended, so Update comes here each
    // frame and nothing happens.
    if (next == nullptr) {
        return;
    }
    // Without the levelCompleted test, a stage change after completion would write the deleted key
    // again and the next level would read it.
    if (next->SaveInProgress() && saveStages && !levelCompleted) {
        Engine::SettingsStore::SetInt(LAST_STAGE_ID_KEY, GetStageId(next));
        Engine::SettingsStore::Save();
    }
    GoToStage(next, false);
}

void NarrativeSequence::GoToStage(NarrativeStage* next, bool isInitial) {
    NarrativeStage* previous = currentStage.Get();
    if (previous != nullptr) {
        previous->CompleteStage();
    }
    currentStage = next;
    // Done before StartStage, so the new stage's objects are already active when its own start
    // code and its listeners run.
    SwitchActivationRoots();
    if (next == nullptr) {
        return;
    }
    next->StartStage(NarrativeStageStartOptions{previous, isInitial});
    CompleteAllPreviousStages();
    // Start leaves objects bound to the first stage untouched, so entering that stage has nothing
    // to reveal.
    if (next != firstStage.Get()) {
        for (const DeactivatedObjectInfo& entry : deactivatedObjects) {
            if (entry.UntillStage.Get() == next) {
                Activate(entry);
            }
        }
    }
}

void NarrativeSequence::SwitchActivationRoots() {
    currentActivationControlRoots.clear();
    if (const NarrativeStage* current = currentStage.Get()) {
        for (const Engine::Ref<Engine::SceneObject>& root : current->ActivationControlRoots()) {
            if (root) {
                currentActivationControlRoots.push_back(root);
            }
        }
    }
    for (const Engine::Ref<Engine::SceneObject>& root : allActivationControlRoots) {
        if (!root) {
            continue;
        }
        // A root used by both the old and the new stage stays active throughout; it is not
        // switched off and on again.
        const bool active = Contains(currentActivationControlRoots, root.Get());
        if (root->IsActiveSelf() != active) {
            root->SetActive(active);
        }
    }
}

// Ends the stages that come before the current one in the sorted list, whether or not they were
// played. Resuming at index 2 thus marks stages 0 and 1 as ended, and their listeners and
// analytics hear of it.
void NarrativeSequence::CompleteAllPreviousStages() {
    const NarrativeStage* current = currentStage.Get();
    for (const Engine::Ref<NarrativeStage>& stage : allStages) {
        // Later stages must stay open, so the walk stops at the current one.
        if (stage.Get() == current) {
            return;
        }
        if (stage && !stage->IsEnded()) {
            stage->CompleteStage();
        }
    }
}

void NarrativeSequence::Deactivate(const DeactivatedObjectInfo& entry) {
    for (const Engine::Ref<StageDeactivatedObjectBase>& object : entry.Objects) {
        if (object) {
            object->Deactivate();
        }
    }
    for (const Engine::Ref<Engine::SceneObject>& object : entry.SceneObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
}

void NarrativeSequence::Activate(const DeactivatedObjectInfo& entry) {
    for (const Engine::Ref<StageDeactivatedObjectBase>& object : entry.Objects) {
        if (object) {
            object->Activate();
        }
    }
    for (const Engine::Ref<Engine::SceneObject>& object : entry.SceneObjects) {
        if (object) {
            object->SetActive(true);
        }
    }
}

}  // namespace MainProject
