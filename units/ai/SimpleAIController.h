#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace MainProject::UnitPart {
class IUnit;
}

namespace MainProject::SimpleAI {

class SimpleAIStepBase;
class SimpleAIStepConfigBase;
class SimpleBrainConfig;

/// Runs a unit's step graph: one step object per graph node, one of them current, acting once per its
/// think delay of game time and handing over along the graph when the steps allow it. Buildings push
/// a custom step in front of the current one and pop it later; the level script swaps whole graphs.
///
/// Steps outlive the calls that drop them: a graph replaced by `ChangeBrain` lives until its old step
/// was exited again by the restart, and a step popped from inside its own `Update` until that returns.
/// Without a graph (none set, or one without entries) there is no current step and nothing happens.
class SimpleAIController : public Engine::Component {
public:
    SimpleAIController();
    ~SimpleAIController() override;

    void Awake() override;
    void OnEnable() override;
    /// The think tick.
    void Update() override;

    /// Builds the graph of another asset and restarts it; nothing for the asset already active.
    void ChangeBrain(const SimpleBrainConfig* newBrain);
    /// Exits the current step, enters the start step, then pushes the remembered custom step again.
    void RebootBrain();
    /// Pushes a new step built from `config` in front of the current one and returns it, so that the
    /// caller may subscribe to it; null without a config or a unit.
    SimpleAIStepBase* SetCustomAIStep(const SimpleAIStepConfigBase* config);
    /// Pops the current step back to its previous one; nothing when it has none.
    void RemoveCustomAIStep();
    /// The change rules: on to the first enterable next step, else back when the current one may exit.
    /// True when the current step changed.
    bool TryChangeStep();
    /// Back to the previous step when it can enter; true when the current step changed.
    bool ExitPrevious();

    const SimpleBrainConfig* DefaultBrainConfig() const { return defaultBrainConfig; }
    void SetDefaultBrainConfig(const SimpleBrainConfig* brain) { defaultBrainConfig = brain; }
    const SimpleBrainConfig* ActiveBrain() const { return activeBrain; }
    /// The graph's steps in entry order (custom steps not included).
    const std::vector<std::unique_ptr<SimpleAIStepBase>>& Steps() const { return steps; }
    SimpleAIStepBase* CurrentStep() const { return currentStep; }
    float LastCheckTime() const { return lastCheckTime; }
    const SimpleAIStepConfigBase* CustomStepConfig() const { return customStepConfig; }

    template <class V>
    void VisitFields(V& visit) {
        visit("defaultBrainConfig", defaultBrainConfig);
    }

private:
    /// Keeps dropped steps alive until the outermost call into the controller returns.
    class CallScope;

    void SwitchTo(SimpleAIStepBase* next);
    UnitPart::IUnit* OwnUnit() const;
    /// Moves a step out of use; links to it are cut so no step points at it once it is freed.
    void Retire(std::unique_ptr<SimpleAIStepBase> step);
    void RetireCustomSteps();

    const SimpleBrainConfig* defaultBrainConfig = nullptr;
    const SimpleBrainConfig* activeBrain = nullptr;
    std::vector<std::unique_ptr<SimpleAIStepBase>> steps;
    SimpleAIStepBase* currentStep = nullptr;
    float lastCheckTime = 0;  // seconds of game time since the last think tick or step change
    const SimpleAIStepConfigBase* customStepConfig = nullptr;
    std::vector<std::unique_ptr<SimpleAIStepBase>> customSteps;  // pushed, oldest first
    std::vector<std::unique_ptr<SimpleAIStepBase>> retired;      // freed when the outermost call ends
    int callDepth = 0;
};

}  // namespace MainProject::SimpleAI
