#pragma once

#include <array>

#include "platform/core/Event.h"

namespace Engine {

/// Points in the frame where the engine's other facilities do their work.
enum class FramePhase {
    Input,          ///< feed raw input events; the frame's input is sampled right after
    PhysicsStep,    ///< once per physics step, after the step hooks: simulate and notify contacts
    PointerEvents,  ///< interface pointer events, before the frame-update hooks
    Tweens,
    Animation,      ///< state machines and animation events
    Cameras,        ///< virtual cameras, after the late-update hooks
    Render,
    COUNT
};

/// One frame of the game, in the order the components rely on: input; pending starts; physics steps
/// (step hooks, simulation, notifications); pointer events and frame updates; routines; tweens;
/// animation; late updates; virtual cameras; rendering; end-of-frame routines; deferred destruction;
/// scene loading.
class FrameLoop {
public:
    static void RunFrame(double realSeconds);

    /// The handlers of one phase; facilities subscribe to it once.
    static Event<>& Phase(FramePhase phase);

private:
    static inline std::array<Event<>, static_cast<size_t>(FramePhase::COUNT)> phases;
};

/// Application-wide switches: the quitting notification and the quit request.
class Application {
public:
    static void Quit();
    static bool IsQuitRequested() { return quitRequested; }
    /// Raised once when the application quits; nothing else is owed to the game then.
    static Event<> Quitting;
    /// Raises the quitting notification (the runner calls it when it stops).
    static void NotifyQuitting();
    static void ResetForTests() { quitRequested = false; }

private:
    static inline bool quitRequested = false;
};

}  // namespace Engine
