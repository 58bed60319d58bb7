/*
 * Turns touches, and the mouse while it acts as one, into down, drag, up and click calls on
 * interface objects. For each pointer `Process` finds the object under it and then runs `Press`,
 * `Drag` or `Release`, which look upwards from that object for a handler. A `PointerState` carries
 * the gesture from frame to frame, with its objects held as references since handlers may destroy
 * them. `ProcessFrame` is meant to run once per frame, because presses, releases and movements are
 * those of the current frame.
 */
#include "platform/ui/PointerInput.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/graphics/Graphic.h"

namespace Engine {
namespace {

struct PointerState {
    PointerEventData data;
    bool down = false;
    bool hasPosition = false;  // the mouse's delta needs the previous frame's position
};

struct PointerInputState {
    // Keyed by finger id. Map entries stay where they are when others are added, so a reference to
    // one finger's state survives that.
    std::map<int, PointerState> touches;
    PointerState mouse;
    // Remembers that the mouse has been processed as a finger, so that switching it off can end
    // its gesture once.
    bool mouseTracked = false;
    bool mouseAsTouch = false;
    float dragThreshold = PointerInput::DEFAULT_DRAG_THRESHOLD;
};

PointerInputState& State() {
    static PointerInputState state;
    return state;
}

template <class Handler>
bool HasHandler(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        // A disabled handler does not count, so the search goes on to the objects above it.
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

/// The object itself or the nearest one above it with a handler of the kind.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* start) {
    for (Transform* at = start != nullptr ? &start->GetTransform() : nullptr; at != nullptr;
         at = at->Parent()) {
        if (HasHandler<Handler>(at->GetObject())) {
            return &at->GetObject();
        }
    }
    return nullptr;
}

/// Calls every enabled handler of the kind on the object, in component order.
template <class Handler>
void Execute(SceneObject* object, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    if (object == nullptr) {
        return;
    }
    // A handler may add, remove or destroy components; the ones it removed are skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object->Components()) {
        // Disabled handlers are collected too, and the switch is checked just before the call. One
        // handler can thus enable or disable a later one for the same event.
        if (dynamic_cast<Handler*>(component.get()) != nullptr) {
            receivers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (component != nullptr && component->IsActiveAndEnabled()) {
            (dynamic_cast<Handler*>(component)->*method)(data);
        }
    }
}

template <class Handler>
SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventData& data,
                              void (Handler::*method)(PointerEventData&)) {
    SceneObject* target = FindHandlerObject<Handler>(start);
    Execute(target, data, method);
    return target;
}

/// Overlay canvases (and camera canvases without a camera, which draw as overlays) come above the rest.
bool DrawsOverScreen(const Canvas& canvas) {
    return canvas.EffectiveRenderMode() != CanvasRenderMode::WorldSpace && canvas.EventCamera() == nullptr;
}

// Walks the tree parents first and lets each later hit replace the earlier one, so a child wins
// over its parent and a later sibling over an earlier one. `blocked` is passed by value, which
// limits a group's effect to its own object and what is below.
void CollectTopmost(const SceneObject& object, bool blocked, Vector2 point, const Camera* camera,
                    Graphic*& topmost) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled()) {
            continue;
        }
        // Below a group that lets touches through, one that ignores its parents and has
        // `BlocksRaycasts` set makes its subtree touchable again.
        blocked = group->IgnoreParentGroups ? !group->BlocksRaycasts : blocked || !group->BlocksRaycasts;
    }
    if (!blocked) {
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (graphic->IsActiveAndEnabled() && graphic->RaycastTarget &&
                graphic->HitsScreenPoint(point, camera)) {
                topmost = graphic;
            }
        }
    }
    // Children are visited even when this object is blocked, since a group further down may lift
    // the block.
    for (const Transform* child : object.GetTransform().Children()) {
        CollectTopmost(child->GetObject(), blocked, point, camera, topmost);
    }
}

void Press(PointerState& state, SceneObject* over) {
    PointerEventData& data = state.data;
    data.EligibleForClick = true;
    data.Dragging = false;
    // Clearing the delta makes the `Drag` that follows in the same frame return at once.
    data.Delta = Vector2::Zero();
    data.PressPosition = data.Position;
    SceneObject* pressed = ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    if (pressed == nullptr) {
        // An object that only handles clicks is remembered as pressed too, otherwise the up could
        // not click it.
        pressed = FindHandlerObject<IPointerClickHandler>(over);
    }
    data.PointerPress = pressed;
    data.RawPointerPress = over;
    // Found through `IDragHandler` alone; an object that has only a begin or end handler does not
    // take the drag.
    data.PointerDrag = FindHandlerObject<IDragHandler>(over);
    state.down = true;
}

void Drag(PointerState& state) {
    PointerEventData& data = state.data;
    SceneObject* drag = data.PointerDrag.Get();
    const bool moving = data.Delta.SqrMagnitude() > 0.0f;
    if (drag == nullptr || !moving) {
        return;
    }
    const float threshold = State().dragThreshold;
    // Squared lengths are compared to avoid a root. With a threshold of 10, a pointer 6 right and
    // 8 up of the press gives 36 + 64 = 100 and begins the drag. The distance is measured from the
    // press, so slow movement adds up.
    if (!data.Dragging && (data.Position - data.PressPosition).SqrMagnitude() >= threshold * threshold) {
        Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
        // Set after the call, so `OnBeginDrag` still sees `Dragging` as false.
        data.Dragging = true;
        SceneObject* pressed = data.PointerPress.Get();
        // This applies, for example, to a button inside a scrolling list. An object that takes
        // both press and drag keeps its press and can still be clicked at the up.
        if (pressed != data.PointerDrag.Get()) {
            // The drag took the gesture over: the down is let go and can no longer click.
            Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
            data.EligibleForClick = false;
            data.PointerPress = nullptr;
            data.RawPointerPress = nullptr;
        }
    }
    if (data.Dragging) {
        // The frame that begins a drag also delivers its first `OnDrag`. The target is read again
        // because the handlers above may have destroyed it.
        Execute(data.PointerDrag.Get(), data, &IDragHandler::OnDrag);
    }
}

// Sends up, then click, then end of drag, and clears the gesture last so the handlers can still
// read it.
void Release(PointerState& state, SceneObject* over, bool mayClick) {
    PointerEventData& data = state.data;
    Execute(data.PointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickTarget = FindHandlerObject<IPointerClickHandler>(over);
    SceneObject* pressed = data.PointerPress.Get();
    // The click target is looked up from where the pointer is now, so a press on one button
    // released over another clicks neither. An object that took the down without handling clicks
    // also gets none, even if a parent does.
    if (mayClick && data.EligibleForClick && pressed != nullptr && pressed == clickTarget) {
        Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
    }
    if (data.Dragging) {
        Execute(data.PointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    }
    data.PointerPress = nullptr;
    data.RawPointerPress = nullptr;
    data.PointerDrag = nullptr;
    data.Dragging = false;
    data.EligibleForClick = false;
    state.down = false;
}

void Process(PointerState& state, Vector2 position, Vector2 delta, bool pressed, bool released) {
    state.data.Position = position;
    state.data.Delta = delta;
    Graphic* hit = PointerInput::Raycast(position);
    SceneObject* over = hit != nullptr ? &hit->GetObject() : nullptr;
    state.data.PointerEnter = over;
    if (pressed) {
        if (state.down) {
            // A second down without an up between them closes the old gesture first, without a
            // click.
            Release(state, over, false);
        }
        Press(state, over);
    }
    // Not an alternative to the press above: a down and an up in the same frame run both and can
    // make a full click.
    if (released) {
        if (state.down) {
            Release(state, over, true);
        }
    } else if (state.down) {
        Drag(state);
    }
}

/// A pointer that vanished without an up (input reset, mouse no longer a finger) lets go without a click.
void Abandon(PointerState& state) {
    if (state.down) {
        // The pressed object still gets its up, and a running drag its end.
        Release(state, nullptr, false);
    }
}

void ProcessTouches() {
    PointerInputState& input = State();
    std::vector<int> present;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        present.push_back(touch.fingerId);
        auto [entry, added] = input.touches.try_emplace(touch.fingerId);
        PointerState& state = entry->second;
        // A finger first seen after its `Began` phase gets a state that is not down, so it is
        // tracked but starts no gesture.
        if (added) {
            state.data.PointerId = touch.fingerId;
        }
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        Process(state, touch.position, touch.deltaPosition, pressed, released);
        if (released) {
            // From here on `IsPointerOverObject` answers false for this finger.
            input.touches.erase(touch.fingerId);
        }
    }
    // Ends the gestures of fingers that the input no longer reports.
    for (auto it = input.touches.begin(); it != input.touches.end();) {
        if (std::find(present.begin(), present.end(), it->first) == present.end()) {
            Abandon(it->second);
            it = input.touches.erase(it);
        } else {
            ++it;
        }
    }
}

void ProcessMouse() {
    PointerInputState& input = State();
    if (!input.mouseAsTouch) {
        if (input.mouseTracked) {
            Abandon(input.mouse);
            // A new state also forgets the position, so the first delta after switching the mouse
            // on again is zero instead of a jump.
            input.mouse = PointerState{};
            input.mouseTracked = false;
        }
        return;
    }
    PointerState& state = input.mouse;
    input.mouseTracked = true;
    state.data.PointerId = PointerInput::MOUSE_POINTER_ID;
    const Vector2 position = Input::MousePosition();
    // The state still holds last frame's position here; `Process` overwrites it.
    const Vector2 delta = state.hasPosition ? position - state.data.Position : Vector2::Zero();
    state.hasPosition = true;
    Process(state, position, delta, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
}

}  // namespace

void PointerInput::SetMouseAsTouch(bool enabled) {
    State().mouseAsTouch = enabled;
}

bool PointerInput::IsMouseAsTouch() {
    return State().mouseAsTouch;
}

void PointerInput::SetDragThreshold(float pixels) {
    // Zero or less starts a drag at the first movement.
    State().dragThreshold = pixels > 0.0f ? pixels : 0.0f;
}

float PointerInput::DragThreshold() {
    return State().dragThreshold;
}

bool PointerInput::IsPointerOverObject(int pointerId) {
    const PointerInputState& input = State();
    // Answers from the last processed frame, not from a new raycast.
    if (pointerId == MOUSE_POINTER_ID && input.mouseTracked) {
        return input.mouse.data.PointerEnter.Get() != nullptr;
    }
    const auto found = input.touches.find(pointerId);
    return found != input.touches.end() && found->second.data.PointerEnter.Get() != nullptr;
}

Graphic* PointerInput::Raycast(Vector2 screenPoint) {
    std::vector<Canvas*> roots;
    const std::vector<Canvas*>& enabled = Canvas::AllEnabled();
    // Later-enabled first, so that the stable sort below keeps them on top among equals.
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) {
        if ((*it)->IsRootCanvas()) {
            roots.push_back(*it);
        }
    }
    // Sorts front to back: an overlay with order -1 still comes before a world canvas with order
    // 5, and the order decides only within each kind.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOver = DrawsOverScreen(*a);
        const bool bOver = DrawsOverScreen(*b);
        if (aOver != bOver) {
            return aOver;
        }
        return a->SortingOrder > b->SortingOrder;
    });
    for (const Canvas* canvas : roots) {
        Graphic* topmost = nullptr;
        // Nested canvases are searched as part of their root's tree, so their own `SortingOrder`
        // plays no part.
        CollectTopmost(canvas->GetObject(), false, screenPoint, canvas->EventCamera(), topmost);
        if (topmost != nullptr) {
            return topmost;
        }
    }
    return nullptr;
}

void PointerInput::ProcessFrame() {
    ProcessTouches();
    ProcessMouse();
}

void PointerInput::Reset() {
    // Drops running gestures without sending an up or end of drag, and returns the mouse switch
    // and drag threshold to their defaults.
    State() = PointerInputState{};
}

}  // namespace Engine
