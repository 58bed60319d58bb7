#pragma once

#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

/// Pauses the spreading of heat while its stage runs (with the defaults).
class NarrativeStageActionFlammableControl : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("onStartPauseFlammableUpdate", onStartPauseFlammableUpdate);
        visit("onEndPauseFlammableUpdate", onEndPauseFlammableUpdate);
    }

protected:
    void OnStartStage() override;
    void OnEndStage() override;

private:
    bool onStartPauseFlammableUpdate = true;
    bool onEndPauseFlammableUpdate = false;
};

/// Brings the player back at a point of the stage's choosing; with `onlyOnStage` the stage end clears
/// the respawn target, whoever set it meanwhile.
class NarrativeStageActionRegisterSpawnPoint : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("spawnTransform", spawnTransform);
        visit("onlyOnStage", onlyOnStage);
    }

protected:
    void OnStartStage() override;
    void OnEndStage() override;

private:
    Engine::Ref<Engine::SceneObject> spawnTransform;
    bool onlyOnStage = false;
};

}  // namespace MainProject
