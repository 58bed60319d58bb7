/*
 * Runs an action as a routine on a stack: Start pushes it, Update advances it, and an emptied
 * stack means completion, after an interruption too.
 */
#include "citylife/ai/AiAction.h"

#include "citylife/ai/Estimation.h"

namespace MainProject {

bool AiActionConfig::IsValidFor(ISceneObject& target) const {
    // Null entries are skipped, and an empty list counts as valid.
    for (const EstimationConfig* estimation : Estimations) {
        if (estimation != nullptr && !estimation->IsValidFor(target)) {
            return false;
        }
    }
    return true;
}

AiAction::AiAction(ISceneObject& target)
    : target(&target), routineStack("AiAction Unnown yield object: {0}") {}

void AiAction::Start() {
    state = AiActionState::InProgress;
    routineStack.Push(Implementation());
    // The first step runs within Start, so a short routine may already be completed on return.
    Update();
}

void AiAction::Update() {
    if (!routineStack.IsEmpty()) {
        routineStack.Update();
    }
    if (routineStack.IsEmpty()) {
        state = AiActionState::IsCompleted;
    }
}

void AiAction::Interrupt() {
    state = AiActionState::Interrupting;
    // Drops the unfinished routine first, so only the interrupt routine runs on later updates.
    routineStack.Clear();
    routineStack.Push(InterruptImplementation());
}

void AiAction::Reset() {
    state = AiActionState::Non;
    routineStack.Clear();
    ResetImplementation();
}

const std::string& AiAction::name() const {
    static const std::string base = "NoN";
    return base;
}

StepSequence AiAction::InterruptImplementation() {
    return StepSequence();
}

}  // namespace MainProject
