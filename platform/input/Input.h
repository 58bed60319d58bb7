#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/core/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;                      ///< Stable id of the finger while it is down; any int.
    TouchPhase phase = TouchPhase::Began;  ///< What the finger did since the previous frame.
    Vector2 position;                      ///< Pixels, origin at the bottom-left of the screen.
    Vector2 deltaPosition;                 ///< Pixels moved since the previous frame; zero on Began.
};

// clang-format off
enum class KeyCode {
    None,
    Space, Return, Escape, Backspace, Tab,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, LeftControl,
};
// clang-format on

/// The key for a name used in input files: "space", "return", "escape", "a".."z", "0".."9", "f1".."f12",
/// "up", "down", "left", "right", "shift", "ctrl" (any letter case). Nothing for other names.
std::optional<KeyCode> KeyFromName(std::string_view name);

/// The input state game code reads during one frame. Raw events arrive at any time through the feeding
/// calls; `BeginFrame` turns them into the state of the frame that starts, so every reader sees the same
/// picture for the whole frame and no press or tap is lost, however short.
class Input {
public:
    /// Fingers a touch screen reports at once; further downs are ignored (with one line) until one lifts.
    static constexpr std::size_t MAX_FINGERS = 10;

    // Readers.
    static int TouchCount();
    /// Touches in the order their fingers went down. A finger lifted this frame is still listed (as
    /// Ended) and is gone the next frame. An index out of range gives a default touch.
    static Touch GetTouch(int index);

    /// Pixels, origin at the bottom-left.
    static Vector2 MousePosition();
    /// Buttons 0 (left), 1 (right), 2 (middle); others read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// A key or mouse button went down this frame.
    static bool AnyKeyDown();

    // Feeding. Positions are pixels with the origin at the bottom-left. Events that make no sense (a move
    // of a finger that is not down, a button out of range) are dropped.
    static void FingerDown(int id, Vector2 pixels);
    static void FingerMove(int id, Vector2 pixels);
    static void FingerUp(int id);
    static void MouseMove(Vector2 pixels);
    static void MouseButton(int button, bool down);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    /// Forgets every finger, button, key and pending event.
    static void Reset();

    /// Called once at the top of every frame.
    static void BeginFrame();
};

}  // namespace Engine
