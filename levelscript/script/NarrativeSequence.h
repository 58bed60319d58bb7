#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

class LevelInfo;
class NarrativeStage;
class StageDeactivatedObjectBase;

/// The level script: the stages on its child objects, run one at a time from the authored first stage
/// or from the stored one, so a level resumes where the player left it. It moves on in the frame after
/// the current stage ended, and keeps stage-bound objects hidden or shown by the stage reached.
class NarrativeSequence : public Engine::Component {
public:
    /// Objects bound to a stage: hidden until it, or existing only until it.
    struct DeactivatedObjectInfo {
        Engine::Ref<NarrativeStage> UntillStage;
        std::vector<Engine::Ref<StageDeactivatedObjectBase>> Objects;
        std::vector<Engine::Ref<Engine::SceneObject>> SceneObjects;

        template <class V>
        void VisitFields(V& visit) {
            visit("UntillStage", UntillStage);
            visit("Objects", Objects);
            visit("SceneObjects", SceneObjects);
        }
    };

    /// The settings-store key of the 0-based index of the last stage entered; one for every level. It is
    /// deleted when a level completes, so the next level starts from its own first stage.
    static constexpr const char* LAST_STAGE_ID_KEY = "lstsgdk";

    /// Once: collects the stages below it (active objects, sibling order), numbers them 1..n and
    /// gathers every stage's activation roots.
    void Initialize();
    /// The stage's 0-based index; "Didn't find stage" and 0 for one not in the list.
    int GetStageId(const NarrativeStage* stage) const;
    /// Ends the current stage, makes `next` current, switches the roots, starts it, completes the
    /// stages before it in sibling order and reveals what was hidden until it.
    void GoToStage(NarrativeStage* next, bool isInitial);
    /// Stores the next stage's index (when allowed) and goes to it; nothing after the last stage.
    void GoToNextStage();

    NarrativeStage* CurrentStage() const { return currentStage.Get(); }
    NarrativeStage* FirstStage() const { return firstStage.Get(); }
    const std::vector<Engine::Ref<NarrativeStage>>& AllStages() const { return allStages; }
    bool IsInitialized() const { return isInitialized; }
    /// The first script of the loaded scenes, or null.
    static NarrativeSequence* Find();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("firstStage", firstStage);
        visit("autoStart", autoStart);
        visit("saveStages", saveStages);
        visit("loadStage", loadStage);
        visit("deactivatedObjects", deactivatedObjects);
        visit("liveUntilObjects", liveUntilObjects);
    }

private:
    void Deactivate(const DeactivatedObjectInfo& entry);
    void Activate(const DeactivatedObjectInfo& entry);
    void SwitchActivationRoots();
    void CompleteAllPreviousStages();
    void OnBeforeCompleteLevel(const LevelInfo* level);

    Engine::Ref<NarrativeStage> firstStage;
    bool autoStart = false;
    Engine::Ref<NarrativeStage> currentStage;
    std::vector<Engine::Ref<NarrativeStage>> allStages;
    bool isInitialized = false;
    std::vector<Engine::Ref<Engine::SceneObject>> allActivationControlRoots;
    std::vector<Engine::Ref<Engine::SceneObject>> currentActivationControlRoots;
    bool saveStages = false;
    bool loadStage = false;
    std::vector<DeactivatedObjectInfo> deactivatedObjects;
    std::vector<DeactivatedObjectInfo> liveUntilObjects;
    bool levelCompleted = false;  // the key is gone for good in this level
    bool subscribedToLevels = false;
};

}  // namespace MainProject
