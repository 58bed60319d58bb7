/*
 * Converts the pointer's place relative to the background into a stored input vector, and moves
 * the handle to match. `Start` resolves the canvas and centres the rectangles, which the later
 * arithmetic relies on. Press and drag share one path through `OnDrag`, where `HandleInput`
 * applies the dead zone and the length limit; a release zeroes the vector. Snapping happens when
 * the axes are read, so the stored input keeps its exact direction.
 */
#include "units/control/Joystick.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace MainProject {

namespace {

const Engine::Vector2 CENTRE{0.5f, 0.5f};

// Input shorter than this has no direction to keep.
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

// Sectors of the snapped stick, degrees from screen up.
constexpr float SNAP_X_LOW = 22.5f;
constexpr float SNAP_X_HIGH = 157.5f;
// The vertical axis drops out within 22.5 degrees of the horizontal, 90 - 22.5 to 90 + 22.5.
constexpr float SNAP_Y_LOW = 67.5f;
constexpr float SNAP_Y_HIGH = 112.5f;

// Zero would give -1; `SnapFloat` returns before calling this for zero.
float SignOf(float value) {
    return value > 0.0f ? 1.0f : -1.0f;
}

}  // namespace

TOWNHOLD_COMPONENT(Joystick);

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y;
}

void Joystick::Start() {
    // `VisitFields` hands out the fields directly, past the setters, so running the values through
    // the setters here removes a negative sign: -0.5 becomes 0.5.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = GetComponent<Engine::RectTransform>();
    canvas = GetComponentInParent<Engine::Canvas>();
    // Without a canvas the stick stays inert: `OnDrag` returns early and
    // `ScreenPointToAnchoredPosition` gives zero.
    if (canvas.Get() == nullptr) {
        Engine::Log::Error("The Joystick is not placed inside a canvas");
    } else {
        canvasTransform = &canvas.Get()->GetRectTransform();
    }
    if (Engine::RectTransform* back = background.Get()) {
        // A rectangle's position is that of its pivot, so a central pivot makes the background's
        // position the centre `OnDrag` measures from.
        back->SetPivot(CENTRE);
        backgroundBasePosition = back->GetTransform().Position();
    }
    if (Engine::RectTransform* knob = handle.Get()) {
        // With anchors and pivot central, an anchored position of zero is the middle of the
        // handle's parent.
        knob->SetAnchorMin(CENTRE);
        knob->SetAnchorMax(CENTRE);
        knob->SetPivot(CENTRE);
        knob->SetAnchoredPosition(Engine::Vector2::Zero());
    }
}

void Joystick::OnPointerDown(Engine::PointerEventData& eventData) {
    // A virtual call, so a derived stick's `OnDrag` runs on the press too.
    OnDrag(eventData);
}

void Joystick::OnDrag(Engine::PointerEventData&) {
    Engine::Canvas* owner = canvas.Get();
    Engine::RectTransform* back = background.Get();
    if (owner == nullptr || back == nullptr) {
        return;
    }
    cam = owner->RenderMode == Engine::CanvasRenderMode::ScreenSpaceCamera ? owner->WorldCamera
                                                                           : Engine::Ref<Engine::Camera>();

    const Engine::Vector2 centre =
        Engine::RectTransformUtility::WorldToScreenPoint(cam.Get(), back->GetTransform().Position());
    const Engine::Vector2 radius = back->Rect().Size() * 0.5f;
    // The first finger steers even when the event comes from another one.
    const Engine::Vector2 pointer = Engine::Input::TouchCount() > 0 ? Engine::Input::GetTouch(0).position
                                                                    : Engine::Input::MousePosition();
    const float scale = owner->ScaleFactor();
    const Engine::Vector2 offset = pointer - centre;
    // The radius is in canvas units and the offset in screen pixels, so the scale factor joins
    // them. A background 200 wide at scale 2 has radius 100, or 200 pixels; a pointer 100 pixels
    // to the right gives x = 0.5. A zero size or scale gives 0 instead of a division by zero.
    input = {radius.x * scale != 0.0f ? offset.x / (radius.x * scale) : 0.0f,
             radius.y * scale != 0.0f ? offset.y / (radius.y * scale) : 0.0f};
    // The unused axis goes before the length is taken, so it can't lift the input over the dead
    // zone or shrink the other axis: (0.6, 0.8) becomes 0.6 long, not 1.
    if (axisOptions == AxisOptions::Horizontal) {
        input.y = 0.0f;
    } else if (axisOptions == AxisOptions::Vertical) {
        input.x = 0.0f;
    }

    const float magnitude = input.Magnitude();
    const Engine::Vector2 normalised =
        magnitude > MIN_DIRECTION_LENGTH ? input / magnitude : Engine::Vector2::Zero();
    // May rewrite `input`, so the handle is placed afterwards from the limited value.
    HandleInput(magnitude, normalised, radius, cam.Get());
    if (Engine::RectTransform* knob = handle.Get()) {
        knob->SetAnchoredPosition(Engine::Vector2::Scale(input, radius) * handleRange);
    }
}

void Joystick::HandleInput(float magnitude, Engine::Vector2 normalised, Engine::Vector2, Engine::Camera*) {
    if (magnitude > deadZone) {
        if (magnitude > 1.0f) {
            input = normalised;
        }
    } else {
        input = Engine::Vector2::Zero();
    }
}

void Joystick::OnPointerUp(Engine::PointerEventData&) {
    input = Engine::Vector2::Zero();
    if (Engine::RectTransform* knob = handle.Get()) {
        knob->SetAnchoredPosition(Engine::Vector2::Zero());
    }
}

float Joystick::SnapFloat(float value, MainProject::AxisOptions snapAxis) const {
    if (value == 0.0f) {
        return value;
    }
    // `OnDrag` has already zeroed the other axis, so the sign alone decides.
    if (axisOptions != AxisOptions::Both) {
        return SignOf(value);
    }
    // The angle comes from the whole input, is unsigned and runs from 0 to 180, so left and right
    // share the same sectors. At 45 degrees both axes snap to full, at 80 only the horizontal one
    // does, which yields eight directions.
    const float angle = Engine::Vector2::Angle(input, Engine::Vector2::Up());
    if (snapAxis == AxisOptions::Horizontal) {
        return angle < SNAP_X_LOW || angle > SNAP_X_HIGH ? 0.0f : SignOf(value);
    }
    return angle > SNAP_Y_LOW && angle < SNAP_Y_HIGH ? 0.0f : SignOf(value);
}

Engine::Vector2 Joystick::ScreenPointToAnchoredPosition(Engine::Vector2 screenPosition) {
    Engine::RectTransform* own = baseRect.Get();
    Engine::RectTransform* back = background.Get();
    Engine::RectTransform* canvasRect = canvasTransform.Get();
    Engine::Vector2 localPoint;
    if (own == nullptr || back == nullptr || canvasRect == nullptr ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, screenPosition, cam.Get(),
                                                                          localPoint)) {
        return Engine::Vector2::Zero();
    }
    const Engine::Vector2 canvasSize = canvasRect->Rect().Size();
    // Moves the origin from this rectangle's pivot to the background's anchor, taking the canvas
    // size as this rectangle's size. On a 1000 by 500 canvas with a central pivot and an anchor at
    // (0, 0), the local point (-400, -150) becomes (100, 100).
    return localPoint - Engine::Vector2::Scale(back->AnchorMax(), canvasSize) +
           Engine::Vector2::Scale(own->Pivot(), canvasSize);
}

}  // namespace MainProject
