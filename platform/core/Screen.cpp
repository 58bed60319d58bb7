/*
 * Keeps the display's size, safe area, platform flag and dpi in one static record that every call
 * reaches through State(). Size and dpi are checked before they are stored, so readers always find
 * positive values. The safe area is derived from the size while none has been set.
 */
#include "platform/core/Screen.h"

#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace Engine {
namespace {

constexpr int DEFAULT_WIDTH = 1280;
constexpr int DEFAULT_HEIGHT = 720;
constexpr float DEFAULT_DPI = 96.0f;

struct ScreenState {
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    std::optional<Rect> safeArea;
    bool mobile = false;
    float dpi = DEFAULT_DPI;
};

// Built on the first call, so static initialisers in other files can already use it.
ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not positive, keeping the previous size");
        return;
    }
    State().width = width;
    State().height = height;
}

Rect Screen::SafeArea() {
    const ScreenState& state = State();
    if (state.safeArea) {
        return *state.safeArea;
    }
    // Worked out on each read, so a later SetSize shows here; the defaults give 0, 0, 1280, 720.
    return Rect{0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}

void Screen::ResetSafeArea() {
    State().safeArea.reset();
}

bool Screen::IsMobilePlatform() {
    return State().mobile;
}

void Screen::SetMobilePlatform(bool mobile) {
    State().mobile = mobile;
}

float Screen::Dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    // Negated so that NaN, for which `dpi > 0` is false, is refused too.
    if (!(dpi > 0.0f)) {
        Log::Error("Screen: dpi " + std::to_string(dpi) + " is not positive, keeping the previous value");
        return;
    }
    State().dpi = dpi;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace Engine
