#pragma once

#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "units/control/FloatingJoystick.h"
#include "units/control/UserInputController.h"

namespace MainProject {

/// The stick of the level HUD: a floating stick with a reverse indicator that shows, while a car is
/// driven, which way is backwards for the car.
class CarFloatingJoystick : public FloatingJoystick {
public:
    void Start() override;
    void OnDestroy() override;
    /// The arrow's step, then the indicator follows the car's heading.
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        FloatingJoystick::VisitFields(visit);
        visit("backwardTransform", backwardTransform);
        visit("fadeDelay", fadeDelay);
    }

private:
    void OnInputTargetChanged(const UserInputController::InputTargetInfo& info);

    Engine::Ref<Engine::CanvasGroup> backwardGroup;
    Engine::Ref<Engine::SceneObject> backwardTransform;  ///< the reverse indicator
    float fadeDelay = 0.5f;                              ///< seconds of the indicator's fade
    Engine::Ref<Engine::SceneObject> carTarget;          ///< the driven car's reference object, or empty
    Engine::TweenHandle fade;
    Engine::Ref<UserInputController> subscribed;
};

}  // namespace MainProject
