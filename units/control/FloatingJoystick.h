#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "units/control/Joystick.h"

namespace MainProject {

/// A stick whose background jumps under the finger that goes down and whose arrow turns, at a
/// limited speed, toward the drag.
class FloatingJoystick : public Joystick {
public:
    /// Hides the stick through its canvas group.
    void DisableVisual() override;
    void EnableVisual() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    /// Turns the arrow one step toward the drag.
    void Update() override;

    /// The arrow's angle, degrees clockwise from screen up, [0, 360).
    float CurrentAngle() const { return currentAngle; }

    template <class V>
    void VisitFields(V& visit) {
        Joystick::VisitFields(visit);
        visit("arrivingSpeed", arrivingSpeed);
        visit("canvasGroup", canvasGroup);
    }

private:
    float arrivingSpeed = 30.0f;  ///< degrees per second the arrow turns, >= 0
    float destinatedAngle = 0.0f;
    float currentAngle = 0.0f;
    bool isAngleArrived = false;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace MainProject
