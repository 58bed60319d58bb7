/*
 * Runs the top sequence one step per update and then decides from its answer what goes back on the
 * stack. The running sequence is taken off for the step, and a flag and a clear counter tell
 * Update what the step did to the stack meanwhile.
 */
#include "frame/steps/StepSequenceStack.h"

#include <utility>

#include "platform/core/Log.h"

namespace MainProject {

namespace {

std::string WithObject(const std::string& text, const std::string& object) {
    static constexpr std::string_view PLACE = "{0}";
    std::string result = text;
    // The search goes on behind the inserted name, so a name that itself contains the placeholder
    // is not expanded again without end.
    for (size_t at = result.find(PLACE); at != std::string::npos;
         at = result.find(PLACE, at + object.size())) {
        result.replace(at, PLACE.size(), object);
    }
    return result;
}

}  // namespace

StepSequenceStack::StepSequenceStack(std::string unknownYieldError)
    : unknownYieldError(std::move(unknownYieldError)) {
    sequences.reserve(INITIAL_CAPACITY);
}

void StepSequenceStack::Push(StepSequence sequence) {
    sequences.push_back(std::move(sequence));
}

void StepSequenceStack::Clear() {
    sequences.clear();
    ++clears;
}

void StepSequenceStack::Update() {
    if (sequences.empty() || stepping) {
        return;
    }
    // The running sequence is held outside the stack during its step, so the step may push or clear
    // without pulling its own frame from under it.
    StepSequence running = std::move(sequences.back());
    sequences.pop_back();
    const size_t place = sequences.size();
    const unsigned clearsBefore = clears;

    stepping = true;
    const bool goesOn = running.MoveNext();
    stepping = false;

    if (clears != clearsBefore || !goesOn) {
        return;
    }
    const StepSequence::StepKind kind = running.Kind();
    StepSequence nested = kind == StepSequence::StepKind::Nested ? running.TakeNested() : StepSequence();
    if (kind == StepSequence::StepKind::Unknown) {
        Engine::Log::Error(WithObject(unknownYieldError, running.UnknownObject()));
    }
    // Goes back to its old place, beneath whatever the step pushed. If A alone on the stack pushes
    // B and yields N, the result is A, B, N, and N steps next.
    sequences.insert(sequences.begin() + static_cast<std::ptrdiff_t>(place), std::move(running));
    if (kind == StepSequence::StepKind::Nested) {
        sequences.push_back(std::move(nested));
    }
}

}  // namespace MainProject
