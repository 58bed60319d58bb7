#pragma once

#include <array>

#include "platform/core/Event.h"

namespace Engine {

/// Points in the frame where the engine's other facilities do their work. Within one phase the handlers
/// run in the order they subscribed, which is the order of `FacilityOrder`.
enum class FramePhase {
    Input,          ///< feed raw input events; the frame's input is sampled right after
    PhysicsStep,    ///< once per physics step, after the step hooks: simulate and notify contacts
    PointerEvents,  ///< interface pointer events, before the frame-update hooks
    Cutscenes,      ///< directors, after the routines and before the tweens and state machines
    Tweens,
    Animation,  ///< state machines and animation events
    Cameras,    ///< virtual cameras, after the late-update hooks
    Render,
    COUNT
};

/// One frame of the game, in the order the components rely on:
///   1. `Time` begins the frame (game, real and fixed clocks);
///   2. phase Input (the publisher SDK's callbacks, the input script; a window fed its events before the
///      frame), then the frame's input is sampled;
///   3. pending `Start` hooks;
///   4. each due physics step: `FixedUpdate` hooks, then phase PhysicsStep (simulation, triggers, contacts);
///   5. phase PointerEvents (the canvas), then `Update` hooks;
///   6. the routine pass (one-frame and timed waits);
///   7. phase Cutscenes: directors advance, fire markers and drive their tracks, so a state they play
///      advances in this frame's animation phase;
///   8. phase Tweens;
///   9. phase Animation: state machines and their events, then particles;
///  10. `LateUpdate` hooks;
///  11. phase Cameras: the brains pick and blend the live camera;
///  12. phase Render: the window draws (windowed runs), the mixer advances, the canvas lays out;
///  13. end-of-frame routines;
///  14. deferred destruction;
///  15. scene loading advances (a finished load swaps scenes here);
///  16. the lists of ticking components are compacted.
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
