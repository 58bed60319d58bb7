/*
 * Collects raw touch, mouse and key events and turns them into a picture that stays fixed for one
 * frame. The feeding calls only update fingers, the raw mouse position and the queues of pending
 * switch changes. BeginFrame then builds the touch list, copies the mouse position and steps each
 * switch, and apart from Reset it is the only place where what the readers see changes. All of it
 * lives in one shared InputState.
 */
#include "platform/input/Input.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace Engine {
namespace {

constexpr int MOUSE_BUTTON_COUNT = 3;
// Relies on LeftControl being the last enumerator; a key added after it would fall outside the
// array and be ignored.
constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(KeyCode::LeftControl) + 1;

/// A key or button. Presses and releases queue up so that one that comes and goes between two frames
/// still shows for a frame each; a frame applies at most one change.
struct Switch {
    std::deque<bool> pending;
    bool held = false;
    bool down = false;
    bool up = false;

    // Applies queued changes until one differs from the held state, and leaves the rest for later
    // frames. A press and release queued together give down and held in the first frame, then up
    // in the second. With the key already held, a queue of true, true, false skips both repeats
    // and reports up at once.
    void Step() {
        down = false;
        up = false;
        while (!pending.empty()) {
            const bool next = pending.front();
            pending.pop_front();
            // Repeats from key auto-repeat change nothing.
            if (next == held) {
                continue;
            }
            held = next;
            (next ? down : up) = true;
            return;
        }
    }
};

// A finger passes through three steps: it is shown as Began, later as Ended once lifted, and is
// then removed. It stays in the list after lifting so that the frame can still report its end.
struct Finger {
    int id = 0;
    Vector2 position;
    Vector2 framePosition;  ///< Where the previous frame saw it.
    bool beganPending = true;
    bool lifted = false;
    bool endedShown = false;
};

struct InputState {
    std::vector<Finger> fingers;  ///< In the order they went down.
    std::vector<Touch> touches;
    Vector2 rawMouse;
    Vector2 frameMouse;
    std::array<Switch, MOUSE_BUTTON_COUNT> buttons;
    std::array<Switch, KEY_COUNT> keys;
    bool fingerLimitReported = false;  ///< Since the fingers last fell below the limit.
};

InputState& State() {
    static InputState state;
    return state;
}

// Skips lifted fingers, because an id can be used again while its earlier touch is still waiting
// to be shown as Ended.
Finger* LiveFinger(int id) {
    for (Finger& finger : State().fingers) {
        if (finger.id == id && !finger.lifted) {
            return &finger;
        }
    }
    return nullptr;
}

// Lifted fingers do not count towards the limit, so the list itself can be longer than
// MAX_FINGERS.
std::size_t HeldFingers() {
    std::size_t held = 0;
    for (const Finger& finger : State().fingers) {
        held += finger.lifted ? 0 : 1;
    }
    return held;
}

const Switch* Button(int button) {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) {
        return nullptr;
    }
    return &State().buttons[static_cast<std::size_t>(button)];
}

Switch* Key(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // None has a slot in the array but is never used. A negative code becomes a huge index in the
    // cast and is refused by the same range test.
    if (key == KeyCode::None || index >= KEY_COUNT) {
        return nullptr;
    }
    return &State().keys[index];
}

// Works only while the letters, the digits and the function keys each stay consecutive in KeyCode.
KeyCode Offset(KeyCode first, int offset) {
    return static_cast<KeyCode>(static_cast<int>(first) + offset);
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (lower.size() == 1) {
        const char c = lower[0];
        if (c >= 'a' && c <= 'z') {
            return Offset(KeyCode::A, c - 'a');
        }
        if (c >= '0' && c <= '9') {
            return Offset(KeyCode::Alpha0, c - '0');
        }
        return std::nullopt;
    }
    // A lone "f" was already taken as the letter. "f10" reads 1, then 1 * 10 + 0 = 10, and lands
    // nine places after F1. "f0" fails this test and matches no name below, and "f13" is refused
    // by the upper limit.
    if ((lower.size() == 2 || lower.size() == 3) && lower[0] == 'f' && lower[1] >= '1' && lower[1] <= '9') {
        int number = lower[1] - '0';
        if (lower.size() == 3) {
            if (lower[2] < '0' || lower[2] > '9') {
                return std::nullopt;
            }
            number = number * 10 + (lower[2] - '0');
        }
        if (number > 12) {
            return std::nullopt;
        }
        return Offset(KeyCode::F1, number - 1);
    }
    struct Named {
        std::string_view name;
        KeyCode key;
    };
    static constexpr Named NAMED[] = {
        {"space", KeyCode::Space},         {"return", KeyCode::Return},   {"escape", KeyCode::Escape},
        {"up", KeyCode::UpArrow},          {"down", KeyCode::DownArrow},  {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},    {"shift", KeyCode::LeftShift}, {"ctrl", KeyCode::LeftControl},
        {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
    };
    for (const Named& entry : NAMED) {
        if (entry.name == lower) {
            return entry.key;
        }
    }
    return std::nullopt;
}

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

Vector2 Input::MousePosition() {
    return State().frameMouse;
}

bool Input::GetMouseButton(int button) {
    const Switch* state = Button(button);
    return state != nullptr && state->held;
}

bool Input::GetMouseButtonDown(int button) {
    const Switch* state = Button(button);
    return state != nullptr && state->down;
}

bool Input::GetMouseButtonUp(int button) {
    const Switch* state = Button(button);
    return state != nullptr && state->up;
}

bool Input::GetKey(KeyCode key) {
    const Switch* state = Key(key);
    return state != nullptr && state->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const Switch* state = Key(key);
    return state != nullptr && state->down;
}

bool Input::GetKeyUp(KeyCode key) {
    const Switch* state = Key(key);
    return state != nullptr && state->up;
}

bool Input::AnyKeyDown() {
    const InputState& state = State();
    for (const Switch& key : state.keys) {
        if (key.down) {
            return true;
        }
    }
    for (const Switch& button : state.buttons) {
        if (button.down) {
            return true;
        }
    }
    return false;
}

void Input::FingerDown(int id, Vector2 pixels) {
    // A second down for a finger already down is only news about where it is.
    if (Finger* finger = LiveFinger(id)) {
        finger->position = pixels;
        return;
    }
    InputState& state = State();
    // A finger refused here gets no entry, so its later moves and its lift find nothing and are
    // dropped too, even if another finger has lifted meanwhile.
    if (HeldFingers() >= MAX_FINGERS) {
        if (!state.fingerLimitReported) {
            state.fingerLimitReported = true;
            Log::Error("[Input] More than " + std::to_string(MAX_FINGERS) +
                       " fingers down at once; further fingers are ignored until one lifts");
        }
        return;
    }
    Finger finger;
    finger.id = id;
    finger.position = pixels;
    // Starting both positions at the same point keeps the first delta from being measured from the
    // origin.
    finger.framePosition = pixels;
    state.fingers.push_back(finger);
}

void Input::FingerMove(int id, Vector2 pixels) {
    if (Finger* finger = LiveFinger(id)) {
        // Only the latest position is kept, so several moves between two frames become one delta.
        finger->position = pixels;
    }
}

void Input::FingerUp(int id) {
    if (Finger* finger = LiveFinger(id)) {
        // The entry must outlive the lift: BeginFrame still has to show Ended, and Began before it
        // if the finger has not been shown yet.
        finger->lifted = true;
    }
}

void Input::MouseMove(Vector2 pixels) {
    State().rawMouse = pixels;
}

void Input::MouseButton(int button, bool down) {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) {
        return;
    }
    State().buttons[static_cast<std::size_t>(button)].pending.push_back(down);
}

void Input::KeyDown(KeyCode key) {
    if (Switch* state = Key(key)) {
        state->pending.push_back(true);
    }
}

void Input::KeyUp(KeyCode key) {
    if (Switch* state = Key(key)) {
        state->pending.push_back(false);
    }
}

void Input::Reset() {
    // Readers see the empty state at once, with no Ended touch and no key or button reported as
    // going up.
    State() = InputState{};
}

void Input::BeginFrame() {
    InputState& state = State();
    // Removal comes before the list is rebuilt, so an Ended touch stays readable for one whole
    // frame. A tap that starts and ends between two frames is Began in the next frame, Ended in
    // the one after, and gone in the third.
    std::erase_if(state.fingers, [](const Finger& finger) { return finger.endedShown; });
    // The limit message is armed again only here, so fingers lifting and landing between two
    // frames cannot repeat it.
    if (HeldFingers() < MAX_FINGERS) {
        state.fingerLimitReported = false;
    }
    state.touches.clear();
    for (Finger& finger : state.fingers) {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        if (finger.beganPending) {
            // A finger that also lifted before this frame ends next frame, so the tap is seen whole.
            touch.phase = TouchPhase::Began;
            finger.beganPending = false;
        } else {
            // Measured from where the last frame showed the finger. An Ended touch can therefore
            // carry movement too, and the lift takes precedence over Moved.
            touch.deltaPosition = finger.position - finger.framePosition;
            const bool moved = touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f;
            if (finger.lifted) {
                touch.phase = TouchPhase::Ended;
                finger.endedShown = true;
            } else {
                touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
            }
        }
        // Also done on Began, so the next delta starts from the position just shown.
        finger.framePosition = finger.position;
        state.touches.push_back(touch);
    }
    state.frameMouse = state.rawMouse;
    for (Switch& button : state.buttons) {
        button.Step();
    }
    for (Switch& key : state.keys) {
        key.Step();
    }
}

}  // namespace Engine
