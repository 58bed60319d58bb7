#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/OwnedCoroutine.h"

namespace Engine {

class Component;
struct RoutineState;

// ---- Waits a routine can `co_await` ----

/// Resumes in the next frame's routine pass.
struct WaitFrame {};
/// Resumes after this frame's rendering.
struct WaitEndOfFrame {};
/// Game seconds; frozen while the time scale is 0.
struct WaitSeconds {
    float seconds = 0;
};
/// Real seconds; runs on during a pause.
struct WaitRealSeconds {
    float seconds = 0;
};
/// Checked in each routine pass from the next frame.
struct WaitUntil {
    std::function<bool()> condition;
};
/// Checked like `WaitUntil`; resumes once the condition is false.
struct WaitWhile {
    std::function<bool()> condition;
};

/// A handle to a started routine; empty when the routine never started. It can be awaited to wait
/// for the end of that routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

    bool IsRunning() const;
    bool IsEmpty() const { return state.expired() && !IsRunning(); }
    const std::weak_ptr<RoutineState>& State() const { return state; }

private:
    std::weak_ptr<RoutineState> state;
};

/// A C++20 coroutine driven by the engine: write `Routine Name() { ...; co_await WaitSeconds{1}; }`
/// and hand it to `Component::StartRoutine`. Awaiting another `Routine` starts it on the same host and
/// waits for its end.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        enum class Kind { None, Frame, EndOfFrame, GameSeconds, RealSeconds, Until, While, Nested };
        Kind kind = Kind::None;
        double start = 0;  // clock reading when the wait began
        double seconds = 0;
        uint64_t frame = 0;  // frame in which the wait began
        std::function<bool()> condition;
        std::weak_ptr<RoutineState> nested;
    };

    /// Suspends unless the wait is already over (a nested routine that ended at once).
    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        Wait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Frames come from the block pool: a routine per hit or per sound must not cost a heap
        // allocation each time.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Suspend await_transform(WaitFrame);
        Suspend await_transform(WaitEndOfFrame);
        Suspend await_transform(WaitSeconds);
        Suspend await_transform(WaitRealSeconds);
        Suspend await_transform(WaitUntil);
        Suspend await_transform(WaitWhile);
        Suspend await_transform(const RoutineHandle&);
        Suspend await_transform(Routine nested);
    };

    Routine() = default;

    /// Hands the coroutine frame over (the scheduler takes it); empty afterwards.
    OwnedCoroutine<promise_type> Take() { return std::move(coroutine); }

private:
    explicit Routine(Handle handle) : coroutine(handle) {}
    OwnedCoroutine<promise_type> coroutine;
};

/// What the scheduler keeps of one started routine.
struct RoutineState {
    OwnedCoroutine<Routine::promise_type> coroutine;  // empty once finished
    Component* host = nullptr;
    bool running = false;  // inside its resume right now
    bool stopped = false;
    bool finished = false;
};

/// Resumes routines in the frame's routine and end-of-frame passes.
class RoutineScheduler {
public:
    static RoutineHandle Start(Component& host, Routine routine);
    static void Stop(const RoutineHandle& routine);
    static void StopAll(Component& host);

    /// The routine pass, after the frame-update hooks.
    static void ResumePass();
    /// The end-of-frame pass, after rendering.
    static void EndOfFramePass();

    static size_t RunningCount();
    /// Drops every routine without running it (tests reset the world with this).
    static void Clear();
};

}  // namespace Engine
