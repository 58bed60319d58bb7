#pragma once

#include "frame/steps/AiActionState.h"
#include "frame/steps/StepSequence.h"
#include "frame/steps/StepSequenceStack.h"
#include "units/interactions/InteractionBase.h"

namespace MainProject {

/// An interaction written as step sequences, run by hand on a stack like an AI action: one step per
/// frame, with the run states of AI actions. It is completed whenever it is not running (so also
/// before it was started), and an interrupt swaps the main sequence for a clean-up sequence.
class RoutineInteractionBase : public InteractionBase {
public:
    static constexpr const char* UNKNOWN_YIELD_ERROR = "Interaction unknown yield object: {0}";
    static constexpr const char* SET_COMPLETED_ERROR =
        "A routine interaction completes when its steps run out; its completion cannot be set";

    RoutineInteractionBase();

    AiActionState State() const { return state; }

    /// True whenever `State` is neither `InProgress` nor `Interrupting`.
    bool IsCompleted() const override;
    /// Only logs `SET_COMPLETED_ERROR`; `OnComplete` is never raised by this kind.
    void SetIsCompleted(bool value) override;
    /// Answers the same as `IsCompleted`.
    bool IsNotInProgress() const { return IsCompleted(); }
    /// In progress and the kind can be interrupted.
    bool CanBeInterruptedNow() const override;
    /// Registers, turns `InProgress`, pushes the main sequence and takes its first step at once; when
    /// the registration fails nothing else happens.
    void Start() override;
    /// One step of the stack; `IsCompleted` once the stack is empty. Nothing unless running.
    void Update() override;
    /// Turns `Interrupting`, drops the stack where it stands and pushes the clean-up sequence, which
    /// takes its first step in the next update.
    void Interrupt() override;

    /// Whether the kind may be interrupted at all; false in the base.
    virtual bool CanBeInterrupted() const { return false; }

protected:
    /// The main sequence.
    virtual StepSequence Implementation() = 0;
    /// The clean-up sequence run after an interrupt; empty in the base.
    virtual StepSequence InterruptImplementation() { return StepSequence(); }

private:
    AiActionState state = AiActionState::Non;
    StepSequenceStack routineStack;
};

}  // namespace MainProject
