#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/steps/AiActionState.h"
#include "frame/steps/StepSequence.h"
#include "frame/steps/StepSequenceStack.h"
#include "platform/data/Reflected.h"

namespace MainProject {

class AiAction;
class EstimationConfig;
class ISceneObject;

/// An action asset: what a brain may do, rated by the listed estimation assets (their scores are
/// multiplied). Kinds for units and cars derive from the bases in AiActionUnitBase.h and AiActionCarBase.h.
class AiActionConfig : public Engine::Asset {
public:
    /// Rate the action, in order; empty entries are passed over.
    std::vector<const EstimationConfig*> Estimations;

    /// A new action of this kind for the brain's owner.
    virtual std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const = 0;
    /// Every estimation asset is valid for the target (asked in order, up to the first that is not).
    virtual bool IsValidFor(ISceneObject& target) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("Estimations", Estimations);
    }
};

/// One thing a brain can do, written as step sequences run by hand on a stack: each frame the top
/// sequence takes one step, and every hand-over to a nested sequence (a walk, a wait) costs a frame.
/// An interrupted action drops its main sequence and runs its interrupt sequence instead.
/// Made once per brain and reused for every run: the brain resets it before each start.
class AiAction {
public:
    explicit AiAction(ISceneObject& target);
    virtual ~AiAction() = default;
    AiAction(const AiAction&) = delete;
    AiAction& operator=(const AiAction&) = delete;

    /// The brain's owner.
    ISceneObject& Target() const { return *target; }
    AiActionState State() const { return state; }
    /// Neither running its main sequence nor its interrupt sequence.
    bool IsNotInProgress() const {
        return state != AiActionState::InProgress && state != AiActionState::Interrupting;
    }
    /// Running its main sequence and willing to be interrupted now.
    bool CanBeInterruptedNow() const { return state == AiActionState::InProgress && CanBeInterrupted(); }
    /// Sequences on the stack.
    size_t RunningSequences() const { return routineStack.Count(); }

    /// Pushes the main sequence and takes its first step.
    void Start();
    /// One step of the top sequence; completed once the stack runs empty.
    void Update();
    /// Drops the running sequences where they stand and pushes the interrupt sequence, unstepped.
    void Interrupt();
    /// Back to `Non` with an empty stack.
    void Reset();

    virtual bool CanBeInterrupted() const { return false; }
    /// Called once, when the brain goes.
    virtual void Dispose() {}
    /// "NoN" here; the asset's name for kinds made from one.
    virtual const std::string& name() const;

protected:
    /// The main sequence of one run.
    virtual StepSequence Implementation() = 0;
    /// Here a sequence that ends at its first step.
    virtual StepSequence InterruptImplementation();
    /// Clears what a run leaves behind; nothing here.
    virtual void ResetImplementation() {}

private:
    ISceneObject* target;
    StepSequenceStack routineStack;
    AiActionState state = AiActionState::Non;
};

/// An action made from an asset of type TConfig, which it keeps for its fields.
template <class TConfig>
class AiActionWithConfig : public AiAction {
public:
    AiActionWithConfig(ISceneObject& target, const TConfig& config) : AiAction(target), config(&config) {}

    const TConfig& Config() const { return *config; }
    const std::string& name() const override { return config->Name(); }

private:
    const TConfig* config;
};

}  // namespace MainProject
