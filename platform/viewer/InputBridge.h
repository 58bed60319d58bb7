#pragma once

union SDL_Event;

namespace Engine {

/// Turns the window's events into the engine's input: the mouse is touch 0, real touches pass through,
/// and the mouse events that SDL makes up from touches are dropped, so one finger never counts twice.
class InputBridge {
public:
    static void Feed(const SDL_Event& event);
};

}  // namespace Engine
