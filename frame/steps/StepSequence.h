#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "frame/steps/StepFramePool.h"
#include "platform/core/OwnedCoroutine.h"

namespace MainProject {

/// A routine the game steps by hand, one step a frame, instead of handing it to the engine: the body
/// of an AI action or of a step-sequence interaction. Write it as a coroutine returning
/// `StepSequence`; every step ends at a `co_yield` or at the end:
///   - `co_yield nullptr;` yields nothing: the sequence goes on in the next frame;
///   - `co_yield Walk();` or `co_yield AiWaitForSeconds(1);` hands over to a nested sequence, which
///     its runner puts on top of its stack (`StepSequenceStack`);
///   - `co_return;` or the end of the body ends the sequence.
/// Anything else yielded is a mistake that the runner logs by name before waiting a frame. A step
/// sequence cannot `co_await`: engine waits belong to engine routines.
class StepSequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What the last step handed back.
    enum class StepKind { NextFrame, Nested, Unknown };

    /// An empty sequence: it ends at its first step.
    StepSequence() = default;

    /// Runs the next step; false once the sequence has ended (at once for an empty one).
    bool MoveNext();
    /// What the last step yielded; meaningful after `MoveNext` answered true.
    StepKind Kind() const;
    /// The sequence a `Nested` step handed over; taken once, empty afterwards.
    StepSequence TakeNested();
    /// The printable name of what an `Unknown` step yielded.
    const std::string& UnknownObject() const;

private:
    explicit StepSequence(Handle handle) : coroutine(handle) {}

    Engine::OwnedCoroutine<promise_type> coroutine;
};

namespace StepSequenceNames {

/// The readable name of a C++ type.
std::string Demangle(const char* mangledName);

/// How an unknown yielded object is named in the error: numbers and texts by value, the rest by type.
template <class T>
std::string Describe(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream text;
        text << value;
        return text.str();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return Demangle(typeid(T).name());
    }
}

/// What a step may not yield: neither nothing, nor a step sequence, nor what converts to one.
template <class T>
concept UnknownStep =
    !std::is_same_v<std::remove_cvref_t<T>, StepSequence> &&
    !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t> && !std::is_convertible_v<T&&, StepSequence>;

}  // namespace StepSequenceNames

struct StepSequence::promise_type {
    StepKind kind = StepKind::NextFrame;
    StepSequence nested;
    std::string unknownObject;

    // Frames are recycled: actions start sequences all the time.
    static void* operator new(size_t size) { return StepFramePool::Allocate(size); }
    static void operator delete(void* frame, size_t size) { StepFramePool::Release(frame, size); }

    StepSequence get_return_object() { return StepSequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always yield_value(std::nullptr_t) {
        kind = StepKind::NextFrame;
        return {};
    }
    std::suspend_always yield_value(StepSequence sequence) {
        kind = StepKind::Nested;
        nested = std::move(sequence);
        return {};
    }
    /// Anything else is unknown (a step sequence held in a variable must be moved in).
    template <StepSequenceNames::UnknownStep T>
    std::suspend_always yield_value(T&& value) {
        kind = StepKind::Unknown;
        unknownObject = StepSequenceNames::Describe(static_cast<const std::remove_cvref_t<T>&>(value));
        return {};
    }

    template <class T>
    void await_transform(T&&) = delete;
};

}  // namespace MainProject
