/*
 * Adds an indicator to the floating stick that shows where backwards is for the driven car.
 * OnInputTargetChanged fades it in when the input target has a car and out when it has none, and
 * Update turns it while carTarget is set. Both fades share one handle, so a change kills the
 * running fade before starting the next.
 */
#include "units/control/CarFloatingJoystick.h"

#include "citylife/cars/ICarInputProvider.h"
#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace MainProject {

namespace {

constexpr float HALF_CIRCLE = 180.0f;

// Signed angle from the car's ground heading to screen up: positive while the heading points right.
float HeadingToScreenUp(Engine::Vector3 forward) {
    // Height is dropped, and world x and z serve as screen right and up. Vector2::Angle is
    // unsigned, so the sign comes from x: heading (1, 0, 0) gives 90, (-1, 0, 0) gives -90.
    const Engine::Vector2 ground{forward.x, forward.z};
    const float angle = Engine::Vector2::Angle(ground, Engine::Vector2::Up());
    return forward.x >= 0.0f ? angle : -angle;
}

}  // namespace

TOWNHOLD_COMPONENT(CarFloatingJoystick);

void CarFloatingJoystick::Start() {
    FloatingJoystick::Start();
    Engine::SceneObject* indicator = backwardTransform.Get();
    backwardGroup = indicator != nullptr ? indicator->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (InGameContext::Current != nullptr && InGameContext::Current->UserInputController != nullptr) {
        // Remembered so that OnDestroy leaves this same controller, whatever
        // InGameContext::Current holds by then.
        subscribed = InGameContext::Current->UserInputController;
        subscribed.Get()->OnChange.Subscribe(this, &CarFloatingJoystick::OnInputTargetChanged);
    }
    if (Engine::CanvasGroup* group = backwardGroup.Get()) {
        group->SetAlpha(0.0f);
    }
    if (indicator != nullptr) {
        indicator->SetActive(false);
    }
}

void CarFloatingJoystick::OnDestroy() {
    fade.Kill();
    if (UserInputController* input = subscribed.Get()) {
        input->OnChange.UnsubscribeAll(this);
    }
}

void CarFloatingJoystick::OnInputTargetChanged(const UserInputController::InputTargetInfo& info) {
    Engine::SceneObject* indicator = backwardTransform.Get();
    Engine::CanvasGroup* group = backwardGroup.Get();
    // Otherwise a fade-out still running could complete and deactivate the indicator just shown
    // for a new car.
    fade.Kill();
    ICarInputProvider* car = info.CarInputProvider.Get();
    if (car != nullptr) {
        carTarget = &car->CarTransform().GetObject();
        if (indicator != nullptr) {
            indicator->SetActive(true);
        }
        if (group != nullptr) {
            // The fade reads the current alpha, so one that interrupts a fade-out at 0.4 rises
            // from 0.4 without a jump.
            fade =
                Engine::Tweens::To([group] { return group->Alpha(); },
                                   [group](float alpha) { group->SetAlpha(alpha); }, 1.0f, fadeDelay, group);
        }
        return;
    }
    // Update stops turning the indicator from here, so it keeps its last angle while fading out.
    carTarget = nullptr;
    if (group != nullptr) {
        // Held as a Ref so the completion callback can check it before use.
        Engine::Ref<Engine::SceneObject> hidden = indicator;
        fade = Engine::Tweens::To([group] { return group->Alpha(); },
                                  [group](float alpha) { group->SetAlpha(alpha); }, 0.0f, fadeDelay, group)
                   .OnComplete([hidden] {
                       if (Engine::SceneObject* object = hidden.Get()) {
                           object->SetActive(false);
                       }
                   });
    } else if (indicator != nullptr) {
        // With no CanvasGroup there is nothing to fade, so it hides at once.
        indicator->SetActive(false);
    }
}

void CarFloatingJoystick::Update() {
    FloatingJoystick::Update();
    Engine::SceneObject* car = carTarget.Get();
    Engine::SceneObject* indicator = backwardTransform.Get();
    if (car == nullptr || indicator == nullptr) {
        return;
    }
    const float heading = HeadingToScreenUp(car->GetTransform().Forward());
    // The heading grows clockwise and z rotation counter-clockwise, hence the minus. A car heading
    // up the screen gives 180, one heading right gives 90, one heading left gives 270: each is
    // half a turn from the heading.
    indicator->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, HALF_CIRCLE - heading});
}

}  // namespace MainProject
