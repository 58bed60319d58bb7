#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "units/control/AxisOptions.h"

namespace MainProject {

/// The on-screen stick: turns a touch on the HUD into a direction of length at most 1. The base of
/// the stick kinds; it reads the first touch (or the mouse) rather than the event's own position, so
/// a second finger elsewhere never steers it.
class Joystick : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IDragHandler,
                 public Engine::IPointerUpHandler {
public:
    /// Input x, snapped to -1, 0 or 1 with `snapX`.
    float Horizontal() const;
    /// Input y, snapped to -1, 0 or 1 with `snapY`.
    float Vertical() const;
    /// (`Horizontal`, `Vertical`), length 0..1 (up to √2 with both snaps).
    Engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value) { handleRange = value < 0.0f ? -value : value; }
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value) { deadZone = value < 0.0f ? -value : value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool value) { snapY = value; }
    MainProject::AxisOptions AxisOptions() const { return axisOptions; }
    void SetAxisOptions(MainProject::AxisOptions value) { axisOptions = value; }

    virtual void DisableVisual() {}
    virtual void EnableVisual() {}
    void Start() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("handleRange", handleRange);
        visit("deadZone", deadZone);
        visit("axisOptions", axisOptions);
        visit("snapX", snapX);
        visit("snapY", snapY);
        visit("forwardImage", forwardImage);
        visit("background", background);
        visit("handle", handle);
    }

protected:
    /// Keeps the input when it is longer than the dead zone (clamped to length 1), else zeroes it.
    virtual void HandleInput(float magnitude, Engine::Vector2 normalised, Engine::Vector2 radius,
                             Engine::Camera* camera);
    /// The background's anchored position that puts it under a screen point; zero when the point
    /// cannot be projected onto the stick's rectangle.
    Engine::Vector2 ScreenPointToAnchoredPosition(Engine::Vector2 screenPosition);

    Engine::RectTransform* Background() const { return background.Get(); }
    Engine::SceneObject* ForwardImage() const { return forwardImage.Get(); }
    Engine::Vector3 BackgroundBasePosition() const { return backgroundBasePosition; }
    Engine::Vector2 InputValue() const { return input; }

private:
    float SnapFloat(float value, MainProject::AxisOptions snapAxis) const;

    float handleRange = 1.0f;  ///< how far the handle moves, in background radii, >= 0
    float deadZone = 0.0f;     ///< input lengths at or below it count as none, 0..1
    MainProject::AxisOptions axisOptions = MainProject::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Engine::Ref<Engine::SceneObject> forwardImage;  ///< the direction arrow of the floating kinds
    Engine::Ref<Engine::RectTransform> background;
    Engine::Ref<Engine::RectTransform> handle;
    Engine::Ref<Engine::RectTransform> baseRect;
    Engine::Vector3 backgroundBasePosition;  ///< world position of the background at start
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> canvasTransform;
    Engine::Ref<Engine::Camera> cam;  // the canvas's camera in camera space, read at each drag
    Engine::Vector2 input;
};

}  // namespace MainProject
