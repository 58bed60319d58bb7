#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector2.h"

namespace Engine {

/// One finger (or the mouse acting as one) as the interface sees it during a gesture.
struct PointerEventData {
    int PointerId = 0;      ///< the finger id of a touch, `PointerInput::MOUSE_POINTER_ID` for the mouse
    Vector2 Position;       ///< where the pointer is now, screen pixels from the bottom-left
    Vector2 Delta;          ///< how far it moved since the previous frame, pixels
    Vector2 PressPosition;  ///< where it went down, screen pixels
    Ref<SceneObject>
        PointerEnter;  ///< the object of the topmost touchable graphic under it now; may be empty
    Ref<SceneObject> PointerPress;  ///< the object that took the down (or would take the click); may be empty
    Ref<SceneObject> RawPointerPress;  ///< the object of the graphic that was touched at the down
    Ref<SceneObject> PointerDrag;      ///< the object that takes the drag; may be empty
    bool Dragging = false;             ///< a drag has begun
    bool EligibleForClick = false;     ///< an up on the pressed object still counts as a click
};

// Components on a touched graphic's object, or on the objects above it, take part in a gesture by
// implementing these. The nearest object that has a handler of a kind gets that kind; drag and up keep
// going to the objects that took the down even when the pointer has left them.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// A down and an up on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

/// Every frame the pointer moves during a drag.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace Engine
