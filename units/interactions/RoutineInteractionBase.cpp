/*
 * Keeps a run state beside a stack of step sequences: Start and Interrupt choose what is on the
 * stack, Update steps it and ends the run.
 */
#include "units/interactions/RoutineInteractionBase.h"

#include "platform/core/Log.h"

namespace MainProject {

RoutineInteractionBase::RoutineInteractionBase() : routineStack(UNKNOWN_YIELD_ERROR) {}

bool RoutineInteractionBase::IsCompleted() const {
    return state != AiActionState::InProgress && state != AiActionState::Interrupting;
}

void RoutineInteractionBase::SetIsCompleted(bool) {
    Engine::Log::Error(SET_COMPLETED_ERROR);
}

bool RoutineInteractionBase::CanBeInterruptedNow() const {
    return state == AiActionState::InProgress && CanBeInterrupted();
}

void RoutineInteractionBase::Start() {
    // Not run at all where nobody would step it on.
    if (!RegisterWithController()) {
        return;
    }
    // Set before the first step, since Update does nothing in a state that is not running.
    state = AiActionState::InProgress;
    routineStack.Push(Implementation());
    Update();
}

void RoutineInteractionBase::Update() {
    if (state != AiActionState::InProgress && state != AiActionState::Interrupting) {
        return;
    }
    routineStack.Update();
    if (routineStack.IsEmpty()) {
        // The main and the clean-up sequence both end here, so the state does not tell an
        // interrupted run from a full one.
        state = AiActionState::IsCompleted;
    }
}

// The state is not tested here, so callers ask CanBeInterruptedNow first.
void RoutineInteractionBase::Interrupt() {
    state = AiActionState::Interrupting;
    routineStack.Clear();
    routineStack.Push(InterruptImplementation());
}

}  // namespace MainProject
