#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "units/control/UserInputController.h"

namespace Engine {
class CameraBrain;
class SceneObject;
class Template;
class VirtualCamera;
}  // namespace Engine

namespace MainProject {

/// Keeps the one gameplay camera of the level: a pooled virtual camera that follows whatever the
/// player's stick drives, swapped for the unit's or the car's camera whenever the input target changes.
class InGameCameraController : public Engine::Component {
public:
    static constexpr int MAX_PRIORITY = 100;  ///< the gameplay camera in use
    static constexpr int MIN_PRIORITY = 0;    ///< a camera handed back to the pool

    /// The pooled camera now in use; null without a target.
    Engine::VirtualCamera* CurrentCamera() const { return currentCamera.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("initialCamera", initialCamera);
    }

private:
    void OnInputTargetChanged(const UserInputController::InputTargetInfo& info);
    void ReleaseCurrentCamera();
    /// The car camera when a car is driven, else the unit camera; the root's own template wins when it has
    /// one.
    const Engine::Template* ChooseTemplate(const Engine::SceneObject& root, bool drivesCar) const;
    void SetUpCamera(const Engine::Template* source, Engine::SceneObject& root);

    Engine::Ref<Engine::VirtualCamera> initialCamera;  // the scene's starting view; may be empty
    Engine::Ref<Engine::CameraBrain> cameraBrain;
    Engine::Ref<UserInputController> userInputController;
    Engine::Ref<Engine::VirtualCamera> currentCamera;
};

}  // namespace MainProject
