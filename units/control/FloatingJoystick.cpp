/*
 * Adds a movable background and a turning arrow to the base stick. A press puts the background
 * under the finger and then runs the base press, which comes back through the virtual `OnDrag` to
 * set the arrow's goal. `Update` turns the arrow toward that goal frame by frame and rests once it
 * is reached. A release sends the background home and the goal back to straight up.
 */
#include "units/control/FloatingJoystick.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace MainProject {

namespace {

constexpr float FULL_CIRCLE = 360.0f;
constexpr float HALF_CIRCLE = 180.0f;

}  // namespace

TOWNHOLD_COMPONENT(FloatingJoystick);

void FloatingJoystick::DisableVisual() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
}

void FloatingJoystick::EnableVisual() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(1.0f);
    }
}

void FloatingJoystick::OnPointerDown(Engine::PointerEventData& eventData) {
    // A second finger must not move the stick away from the first.
    if (Engine::Input::TouchCount() > 1) {
        return;
    }
    if (Engine::RectTransform* back = Background()) {
        back->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.Position));
        back->GetObject().SetActive(true);
    }
    // Runs after the background has moved, because the base measures the input from the
    // background's centre.
    Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::OnDrag(Engine::PointerEventData& eventData) {
    Joystick::OnDrag(eventData);
    const Engine::Vector2 value = InputValue();
    // With x first, the angle counts clockwise from up: (1, 0) gives 90, and (-1, 0) gives -90,
    // which becomes 270 below. Input zeroed by the dead zone gives 0, so the arrow heads for up.
    float angle = Engine::Mathf::Atan2(value.x, value.y) * Engine::Mathf::Rad2Deg;
    if (angle < 0.0f) {
        angle += FULL_CIRCLE;
    }
    destinatedAngle = angle;
    isAngleArrived = false;
}

void FloatingJoystick::OnPointerUp(Engine::PointerEventData& eventData) {
    // The stick stays visible at its place of rest.
    if (Engine::RectTransform* back = Background()) {
        // The base position was recorded in world space, so it is restored through the transform,
        // not as an anchored position.
        back->GetTransform().SetPosition(BackgroundBasePosition());
    }
    Joystick::OnPointerUp(eventData);
    destinatedAngle = 0.0f;
    isAngleArrived = false;
}

void FloatingJoystick::Update() {
    if (isAngleArrived) {
        return;
    }
    const float step = Engine::Time::DeltaTime() * arrivingSpeed;
    const float difference = destinatedAngle - currentAngle;
    // Picks the shorter way round. From 350 to 10 the difference is -340, so the angle rises
    // through 360; from 10 to 350 it is 340, so the angle falls through 0. At exactly 180 it
    // rises.
    const bool rising = (difference >= 0.0f && difference <= HALF_CIRCLE) || difference < -HALF_CIRCLE;
    if (rising) {
        currentAngle += step;
        if (difference >= 0.0f) {
            if (currentAngle >= destinatedAngle) {
                currentAngle = destinatedAngle;
                isAngleArrived = true;
            }
        } else if (currentAngle >= FULL_CIRCLE) {
            currentAngle -= FULL_CIRCLE;
            // Passed just after the wrap: the arrival is seen on the next step.
            if (currentAngle >= destinatedAngle) {
                currentAngle = destinatedAngle;
            }
        }
    } else {
        currentAngle -= step;
        if (difference < 0.0f) {
            if (currentAngle <= destinatedAngle) {
                currentAngle = destinatedAngle;
                isAngleArrived = true;
            }
        } else if (currentAngle < 0.0f) {
            // Mirror of the wrap above: from 10 to 350, a step of 25 gives -15, then 345, which is
            // past the goal and is set to 350.
            currentAngle += FULL_CIRCLE;
            if (currentAngle <= destinatedAngle) {
                currentAngle = destinatedAngle;
            }
        }
    }
    if (Engine::SceneObject* arrow = ForwardImage()) {
        arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -currentAngle});
    }
}

}  // namespace MainProject
