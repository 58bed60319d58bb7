#pragma once

#include <vector>

namespace MainProject::UnitPart {
class IUnit;
}

namespace MainProject::SimpleAI {

class SimpleAIStepConfigBase;

/// The run-time state of one step-graph node for one unit. The controller owns it; the links between
/// steps (`PreviousStep`, `NextSteps`) point at steps of the same controller.
class SimpleAIStepBase {
public:
    SimpleAIStepBase() = default;
    virtual ~SimpleAIStepBase() = default;
    SimpleAIStepBase(const SimpleAIStepBase&) = delete;
    SimpleAIStepBase& operator=(const SimpleAIStepBase&) = delete;

    const SimpleAIStepConfigBase* Config = nullptr;
    UnitPart::IUnit* Unit = nullptr;
    /// The step that was current before this one was entered; null until set.
    SimpleAIStepBase* PreviousStep = nullptr;
    /// The steps that may follow, tried in order; empty when the asset lists none.
    std::vector<SimpleAIStepBase*> NextSteps;

    /// Seconds of game time between two think ticks while this step is current.
    float ThinkDelay() const;

    /// Takes the asset and its `Unit`; kinds extend it to fetch the unit's components.
    virtual void Initialize(const SimpleAIStepConfigBase& config);
    /// May this step become current now.
    virtual bool AbleEnter() = 0;
    /// May a following step take over while this one refuses to exit.
    virtual bool AbleStartNext() { return true; }
    /// Is this step ready to give way.
    virtual bool AbleExit() = 0;
    /// A non-null `previousStep` becomes `PreviousStep`; null keeps the one it had.
    virtual void Enter(SimpleAIStepBase* previousStep);
    /// Undoes what the step set on the unit.
    virtual void Exit() = 0;
    /// Acts once; called at think ticks only.
    virtual void Update() = 0;
    /// The kind's class name, for run reports.
    virtual const char* KindName() const = 0;
};

}  // namespace MainProject::SimpleAI
