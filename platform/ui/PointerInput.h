#pragma once

#include "platform/core/math/Vector2.h"

namespace Engine {

class Graphic;

/// Turns the frame's touches (and the mouse, when the window lets it act as a finger) into pointer events on
/// the interface, in the pointer pass before the frame-update hooks. Each pointer goes to the topmost
/// touchable graphic under it: canvases over the screen above those in the world, higher sorting order
/// above lower (the one enabled later above on a tie), and within a canvas later siblings and children
/// above earlier ones. Graphics that take no touches, and those below a canvas group that lets touches
/// through, are passed over.
///
/// A down goes to the nearest object from the touched graphic upwards with a down handler; drag and up
/// then keep going to the objects that took the down and the drag, wherever the pointer goes. A drag
/// begins once the pointer has moved `DragThreshold` pixels from where it went down; a drag taken by
/// another object than the down cancels the down's click. An up on the object that took the down clicks it.
class PointerInput {
public:
    static constexpr int MOUSE_POINTER_ID = -1;
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;

    /// On desktop the window lets the left mouse button act as a finger; off by default.
    static void SetMouseAsTouch(bool enabled);
    static bool IsMouseAsTouch();
    /// Pixels a pointer moves from its down before a drag begins; negative values count as 0.
    static void SetDragThreshold(float pixels);
    static float DragThreshold();

    /// Whether the pointer (a finger id, or the mouse) was over a touchable graphic in this frame's pass.
    static bool IsPointerOverObject(int pointerId = MOUSE_POINTER_ID);
    /// The topmost touchable graphic under a screen point, or null.
    static Graphic* Raycast(Vector2 screenPoint);

    /// The frame's pointer pass.
    static void ProcessFrame();
    /// Forgets every pointer and puts the switches back to their defaults.
    static void Reset();
};

}  // namespace Engine
