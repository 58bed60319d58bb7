#include "platform/viewer/InputBridge.h"

#include <SDL.h>

#include <map>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"

namespace Engine {
namespace {

constexpr int MOUSE_FINGER = 0;
// The middle button stands in for a three-finger tap (the debug menu's gesture): these fingers go down
// around the pointer while it is held.
constexpr int GESTURE_FINGERS[] = {-3, -2, -1};
constexpr float GESTURE_SPREAD = 40;  // pixels between the stand-in fingers

struct BridgeState {
    // Whether the mouse finger is pressed; it keeps its downs and ups in pairs.
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;  // SDL finger → engine finger id
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

/// Window pixels from the top-left → engine pixels from the bottom-left.
Vector2 FromWindow(int x, int y) {
    int windowWidth = 0;
    int windowHeight = 0;
    // Without a window under the mouse the sizes stay 0, and both scales fall back to 1.
    SDL_Window* window = SDL_GetMouseFocus();
    if (window != nullptr) {
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    }
    // Window and screen sizes can differ. With a window of 800 by 600 and a screen of 1600 by
    // 1200, the point (100, 150) becomes (200, 900).
    const float scaleX =
        windowWidth > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(windowWidth) : 1;
    const float scaleY =
        windowHeight > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(windowHeight) : 1;
    return Vector2(static_cast<float>(x) * scaleX,
                   static_cast<float>(Screen::Height()) - static_cast<float>(y) * scaleY);
}

// SDL reports touches as fractions from 0 to 1 with y running down, so no window size is needed.
// On a screen 1000 high, y = 0.25 becomes 750.
Vector2 FromTouch(float x, float y) {
    return Vector2(x * static_cast<float>(Screen::Width()), (1 - y) * static_cast<float>(Screen::Height()));
}

// Finds the lowest id from 1 up that no current touch holds: with 1 and 3 taken it returns 2.
int FreeFingerId() {
    int id = 1;  // 0 belongs to the mouse
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [sdl, engine] : State().fingers) {
            taken = taken || engine == id;
        }
        if (!taken) {
            return id;
        }
    }
    return id;
}

std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    // Letters, digits and function keys are mapped by their distance from the first of the run, so
    // `SDLK_c` becomes `KeyCode::A` + 2. This relies on `KeyCode` listing each run without gaps in
    // the same order.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        default:
            // Feed drops keys that have no counterpart here.
            return std::nullopt;
    }
}

void FeedGesture(bool down, Vector2 position) {
    for (int index = 0; index < 3; ++index) {
        const int finger = GESTURE_FINGERS[index];
        if (down) {
            // Index 0, 1 and 2 give offsets of -40, 0 and 40 pixels, so the middle finger sits on
            // the pointer.
            Input::FingerDown(finger, position + Vector2(GESTURE_SPREAD * static_cast<float>(index - 1), 0));
        } else {
            Input::FingerUp(finger);
        }
    }
}

}  // namespace

void InputBridge::Feed(const SDL_Event& event) {
    BridgeState& state = State();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Whatever is neither left nor right counts as button 2, so side buttons start the
            // gesture too.
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2;
            const Vector2 position = FromWindow(event.button.x, event.button.y);
            // The position goes first, so the button change happens where the pointer is now.
            Input::MouseMove(position);
            Input::MouseButton(button, down);
            if (button == 2) {
                FeedGesture(down, position);
            }
            // The flag lets a repeated press, or a release whose press was never seen, pass
            // without touching the finger.
            if (button == 0 && down && !state.mouseDown) {
                state.mouseDown = true;
                Input::FingerDown(MOUSE_FINGER, position);
            } else if (button == 0 && !down && state.mouseDown) {
                state.mouseDown = false;
                // FingerUp takes no position, so the finger is first moved to where it was
                // released.
                Input::FingerMove(MOUSE_FINGER, position);
                Input::FingerUp(MOUSE_FINGER);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            const Vector2 position = FromWindow(event.motion.x, event.motion.y);
            Input::MouseMove(position);
            // The mouse finger moves just while the left button is held; hovering moves the
            // pointer alone.
            if (state.mouseDown) {
                Input::FingerMove(MOUSE_FINGER, position);
            }
            return;
        }
        case SDL_FINGERDOWN: {
            // SDL's finger ids can be any large number, so each touch gets a small one for as long
            // as it lasts.
            const int id = FreeFingerId();
            state.fingers[event.tfinger.fingerId] = id;
            Input::FingerDown(id, FromTouch(event.tfinger.x, event.tfinger.y));
            return;
        }
        case SDL_FINGERMOTION: {
            const auto found = state.fingers.find(event.tfinger.fingerId);
            // A finger whose press was never recorded is ignored, here and on release.
            if (found != state.fingers.end()) {
                Input::FingerMove(found->second, FromTouch(event.tfinger.x, event.tfinger.y));
            }
            return;
        }
        case SDL_FINGERUP: {
            const auto found = state.fingers.find(event.tfinger.fingerId);
            if (found != state.fingers.end()) {
                Input::FingerMove(found->second, FromTouch(event.tfinger.x, event.tfinger.y));
                Input::FingerUp(found->second);
                // Erased last because the calls above still read the entry; the id is then free
                // for the next touch.
                state.fingers.erase(found);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key gives one KeyDown until it is released.
            if (event.key.repeat != 0) {
                return;
            }
            if (const std::optional<KeyCode> key = KeyOf(event.key.keysym.sym)) {
                event.type == SDL_KEYDOWN ? Input::KeyDown(*key) : Input::KeyUp(*key);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace Engine
