#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

class NarrativeStage;

/// How a stage is entered.
struct NarrativeStageStartOptions {
    NarrativeStage* PreviousStage = nullptr;  ///< the stage current before, or null
    bool IsInitial = false;                   ///< the first stage entered by the script's start
};

/// One step of a level script. A stage only sets the level phase (and plays a cutscene); the stage
/// actions on its object, trigger volumes and the cutscene's end complete it. The play order is the
/// chain of `defaultNextStage`, not the sibling order.
class NarrativeStage : public Engine::Component {
public:
    enum class OptionApplyType { Always = 0, OnlyInitialStage = 10 };

    /// Whether entering this stage may be stored as the level's progress.
    bool SaveInProgress() const { return saveInProgress; }
    bool IsEnded() const { return isEnded; }
    /// On a change only: stores it, reports the stage completed to analytics (also when it goes back to
    /// false) and raises `OnChangeEnded`.
    void SetIsEnded(bool value);
    /// From `StartStage` until `CompleteStage`.
    bool IsActive() const { return isActive; }
    /// 1-based position among the script's stages in sibling order; 0 before the script numbered it.
    int StageNumber() const { return stageNumber; }
    void Initialize(int number) { stageNumber = number; }
    /// Objects active exactly while this stage is current.
    const std::vector<Engine::Ref<Engine::SceneObject>>& ActivationControlRoots() const {
        return activationControlRoots;
    }

    /// Active, the teleport, the kind's own start, `OnStartStage`, the analytics stage start.
    virtual void StartStage(const NarrativeStageStartOptions& options);
    /// Not active, ended. Called by the script, stage actions, trigger volumes and cutscenes.
    virtual void CompleteStage();
    /// The stage that follows; null for the last one.
    virtual NarrativeStage* GetNextStage() const { return defaultNextStage.Get(); }

    Engine::Event<bool> OnChangeEnded;  ///< the new ended value
    Engine::Event<> OnStartStage;

    template <class V>
    void VisitFields(V& visit) {
        visit("saveInProgress", saveInProgress);
        visit("defaultNextStage", defaultNextStage);
        visit("teleportOptions", teleportOptions);
        visit("teleportPlayerThere", teleportPlayerThere);
        visit("ActivationControlRoots", activationControlRoots);
    }

protected:
    virtual void StartStageImpl(const NarrativeStageStartOptions&) {}
    void SetIsActive(bool value) { isActive = value; }

private:
    /// Places the player's body (its car while it drives) at the teleport point, standing still.
    void Teleport(const NarrativeStageStartOptions& options);

    bool saveInProgress = true;
    Engine::Ref<NarrativeStage> defaultNextStage;
    OptionApplyType teleportOptions = OptionApplyType::Always;
    Engine::Ref<Engine::SceneObject> teleportPlayerThere;  ///< its position and rotation; none: no teleport
    std::vector<Engine::Ref<Engine::SceneObject>> activationControlRoots;
    bool isEnded = false;
    int stageNumber = 0;
    bool isActive = false;
};

}  // namespace MainProject
