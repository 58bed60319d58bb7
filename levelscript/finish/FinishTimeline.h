#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class PlayableDirector;
class SceneObject;
}  // namespace Engine

namespace MainProject::UnitPart {
class IUnit;
}

namespace MainProject {

/// The finish cutscene, made at the player's unit when the level ends; after a short while its camera
/// target keeps turning for as long as it lives.
class FinishTimeline : public Engine::Component {
public:
    /// Game seconds before the camera target starts turning.
    static constexpr float ROTATE_DELAY = 2.0f;

    /// Moves here to the unit, binds it and the main camera, and plays.
    void Play(UnitPart::IUnit& unit);

    template <class V>
    void VisitFields(V& visit) {
        visit("timeline", timeline);
        visit("cameraRotateTarget", cameraRotateTarget);
        visit("cameraRotateSpeed", cameraRotateSpeed);
    }

private:
    Engine::Routine RotateCamera();

    Engine::Ref<Engine::PlayableDirector> timeline;
    Engine::Ref<Engine::SceneObject> cameraRotateTarget;  ///< may be empty
    float cameraRotateSpeed = 5;                          ///< degrees per second of game time
};

}  // namespace MainProject
