/*
 * Runs coroutines on behalf of components. `Start` takes over a routine's frame, puts its state in
 * one process-wide list and runs it at once to its first suspension. Every `co_await` in a routine
 * passes through an `await_transform` overload, which records in the promise what is awaited; the
 * two passes later read that record and resume the routines that are due. The list owns the
 * states, while hosts and handles hold weak references. Finished entries stay listed until the
 * prune that ends each pass, so list walks have to skip them.
 */
#include "platform/core/Routine.h"

#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {

// Game clocks are summed from float steps; the tolerance keeps a 0.1 s wait at six 1/60 s frames.
constexpr double CLOCK_TOLERANCE = 1e-6;

// Never freed, so components destroyed by other static state at exit can still stop their routines.
std::vector<std::shared_ptr<RoutineState>>& Running() {
    static auto* running = new std::vector<std::shared_ptr<RoutineState>>;
    return *running;
}

// Marks the state as well as freeing the frame, because the entry can stay in the running list
// until the next prune and its promise must not be read again.
void DestroyFrame(RoutineState& state) {
    state.coroutine.Destroy();
    state.finished = true;
}

// Runs the routine to its next suspension or its end. The old wait is cleared first, so the body's
// next `co_await` fills a fresh one. A stop that arrives while the body runs only sets `stopped`,
// since a coroutine frame may be destroyed only while suspended; the check after the resume then
// frees it.
void Step(const std::shared_ptr<RoutineState>& state) {
    state->running = true;
    const Routine::Handle coroutine = state->coroutine.Get();
    coroutine.promise().wait = Routine::Wait{};
    coroutine.resume();
    state->running = false;
    if (coroutine.done() || state->stopped) {
        DestroyFrame(*state);
    }
}

// Starts from an empty wait, so no condition or nested reference of an earlier await is left, and
// stamps the frame for the later-frame test in `IsDue`.
Routine::Wait BeginWait(Routine::Wait::Kind kind) {
    Routine::Wait wait;
    wait.kind = kind;
    wait.frame = Time::FrameCount();
    return wait;
}

// An expired reference counts as over: the running list keeps an unfinished state alive, so the
// routine has ended or never started.
bool IsOver(const std::weak_ptr<RoutineState>& routine) {
    const std::shared_ptr<RoutineState> state = routine.lock();
    return !state || state->finished || state->stopped;
}

// Timed and condition waits need a later frame than the one they began in, so `WaitSeconds{0}`
// begun in frame 10 resumes in frame 11 at the earliest.
bool IsDue(const Routine::Wait& wait) {
    using Kind = Routine::Wait::Kind;
    const bool laterFrame = Time::FrameCount() > wait.frame;
    switch (wait.kind) {
        case Kind::None:
        case Kind::Frame:
            return laterFrame;
        // Left to `EndOfFramePass`, which checks for this kind itself.
        case Kind::EndOfFrame:
            return false;
        // The time scale test holds back even a wait whose time is already up while the game is
        // paused.
        case Kind::GameSeconds:
            return laterFrame && Time::TimeScale() > 0 &&
                   Time::GameTimeExact() - wait.start + CLOCK_TOLERANCE >= wait.seconds;
        case Kind::RealSeconds:
            return laterFrame && Time::RealTimeExact() - wait.start + CLOCK_TOLERANCE >= wait.seconds;
        case Kind::Until:
            return laterFrame && wait.condition();
        case Kind::While:
            return laterFrame && !wait.condition();
        // Has no later-frame test, but a nested routine is listed after the one awaiting it. If it
        // ends in the pass of frame 20, the outer routine was already checked and goes on in frame
        // 21.
        case Kind::Nested:
            return IsOver(wait.nested);
    }
    return false;
}

void Prune() {
    auto& running = Running();
    std::erase_if(running, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return BlockPool::Allocate(size);
}

// The sized form returns the same size that was requested from the pool for this frame.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    BlockPool::Release(frame, size);
}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<RoutineState> locked = state.lock();
    return locked && !locked->finished && !locked->stopped;
}

Routine::Suspend Routine::promise_type::await_transform(WaitFrame) {
    wait = BeginWait(Wait::Kind::Frame);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitEndOfFrame) {
    wait = BeginWait(Wait::Kind::EndOfFrame);
    return {};
}

// Measures from the clock at the await, so overshoot adds up over repeated waits: with 0.04 s
// frames a 0.1 s wait ends after 0.12 s, and ten in a row take 1.2 s.
Routine::Suspend Routine::promise_type::await_transform(WaitSeconds w) {
    wait = BeginWait(Wait::Kind::GameSeconds);
    wait.start = Time::GameTimeExact();
    wait.seconds = w.seconds;
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = BeginWait(Wait::Kind::RealSeconds);
    wait.start = Time::RealTimeExact();
    wait.seconds = w.seconds;
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    wait = BeginWait(Wait::Kind::Until);
    wait.condition = std::move(w.condition);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitWhile w) {
    wait = BeginWait(Wait::Kind::While);
    wait.condition = std::move(w.condition);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(const RoutineHandle& other) {
    wait = BeginWait(Wait::Kind::Nested);
    wait.nested = other.State();
    // A routine that is already over makes the await ready, so the caller goes on without
    // suspending.
    return {IsOver(wait.nested)};
}

// Runs the nested routine to its first suspension inside this call. If the host is inactive,
// `Start` returns an empty handle and the awaiting routine goes on at once.
Routine::Suspend Routine::promise_type::await_transform(Routine nested) {
    const RoutineHandle started = RoutineScheduler::Start(*state->host, std::move(nested));
    return await_transform(started);
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!host.GetObject().IsActiveInHierarchy()) {
        Log::Error("[Routine] Cannot start a routine on '" + host.GetObject().Name() +
                   "': the object is inactive");
        return {};
    }
    // Pooled with its control block; it goes back once the last handle to it is dropped.
    auto state = std::allocate_shared<RoutineState>(BlockPoolAllocator<RoutineState>());
    state->coroutine = routine.Take();
    if (!state->coroutine) {
        return {};
    }
    // The back pointer, the host and both list entries must be in place before `Step`, because the
    // body may at once await a nested routine, which reads `state->host`, or stop its host's
    // routines. The returned handle may therefore refer to a routine that has already finished.
    state->coroutine.Get().promise().state = state.get();
    state->host = &host;
    Running().push_back(state);
    std::erase_if(host.routines, [](const std::weak_ptr<RoutineState>& r) { return r.expired(); });
    host.routines.push_back(state);
    Step(state);
    return RoutineHandle(state);
}

// Does nothing for an empty handle or a routine that is already over, so repeated stops are
// harmless. A routine that stops itself runs on to its next suspension, where `Step` frees it.
void RoutineScheduler::Stop(const RoutineHandle& routine) {
    const std::shared_ptr<RoutineState> state = routine.State().lock();
    if (!state || state->finished || state->stopped) {
        return;
    }
    state->stopped = true;
    if (!state->running) {
        DestroyFrame(*state);
    }
}

void RoutineScheduler::StopAll(Component& host) {
    if (host.routines.empty()) {
        return;
    }
    // Swapped with a spare list rather than moved out, so the host keeps a buffer for its next routines.
    ScratchList<std::weak_ptr<RoutineState>> routines;
    // Taking the list out first also lets destructors run by a dying frame change the host's list
    // without disturbing this loop.
    routines->swap(host.routines);
    for (const std::weak_ptr<RoutineState>& routine : *routines) {
        Stop(RoutineHandle(routine));
    }
}

void RoutineScheduler::ResumePass() {
    auto& running = Running();
    // Routines started during the pass wait for the next one.
    const size_t count = running.size();
    // Indexed, because a step can start routines and make the vector reallocate; the copied
    // pointer keeps the state alive meanwhile. Nothing is erased before `Prune`, so the indices
    // hold.
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineState> state = running[i];
        if (state->finished || state->stopped || state->running) {
            continue;
        }
        if (IsDue(state->coroutine.Get().promise().wait)) {
            Step(state);
        }
    }
    Prune();
}

// Has no frame test, so an end-of-frame wait begun in this frame's routine pass is served in the
// same frame.
void RoutineScheduler::EndOfFramePass() {
    auto& running = Running();
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineState> state = running[i];
        if (state->finished || state->stopped || state->running) {
            continue;
        }
        // Each routine is visited once, so a wait begun in this pass belongs to the next frame's end.
        if (state->coroutine.Get().promise().wait.kind == Routine::Wait::Kind::EndOfFrame) {
            Step(state);
        }
    }
    Prune();
}

// Leaves out entries that are over but not yet pruned: five entries with one finished and one
// stopped count as 3.
size_t RoutineScheduler::RunningCount() {
    size_t count = 0;
    for (const auto& state : Running()) {
        count += state->finished || state->stopped ? 0 : 1;
    }
    return count;
}

void RoutineScheduler::Clear() {
    for (const auto& state : Running()) {
        DestroyFrame(*state);
    }
    Running().clear();
}

}  // namespace Engine
