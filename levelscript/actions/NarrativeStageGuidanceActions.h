#pragma once

#include <vector>

#include "frame/tags/ObjectTag.h"
#include "levelscript/actions/NarrativeStageActionBase.h"
#include "levelscript/guidance/TargetIndicatorSkin.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

class GPSController;

/// Points the screen-edge indicator at tagged units as its stage starts.
class NarrativeStageActionTrackUnits : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("unitsTags", unitsTags);
        visit("indicatorSkin", indicatorSkin);
        visit("autoStopTrack", autoStopTrack);
    }

protected:
    void OnStartStage() override;

private:
    std::vector<const ObjectTag*> unitsTags;
    TargetIndicatorSkin indicatorSkin = TargetIndicatorSkin::Sign;
    bool autoStopTrack = true;  ///< the indicator stops by itself once no tagged unit is left
};

/// Points the destination arrow at a target while its stage runs; the stage end always clears it.
class NarrativeStageArrowTarget : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("arrowTargetTransform", arrowTargetTransform);
    }

protected:
    void OnStartStage() override;
    void OnEndStage() override;

private:
    Engine::Ref<Engine::SceneObject> arrowTargetTransform;
};

/// Guides the player to a target while its stage runs: along the streets with a route guide, else
/// straight with the destination arrow. Nothing without a target.
class NarrativeStageActionMoveToTransform : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("targetTransform", targetTransform);
        visit("gpsController", gpsController);
    }

protected:
    void OnStartStage() override;
    void OnEndStage() override;

private:
    Engine::Ref<Engine::SceneObject> targetTransform;
    Engine::Ref<GPSController> gpsController;
};

/// The guidance both kinds above share: route guide when there is one, else the arrow.
struct StageGuidance {
    /// Null target: nothing.
    static void Start(Engine::SceneObject* target, GPSController* gps);
    static void Stop(GPSController* gps);
};

}  // namespace MainProject
