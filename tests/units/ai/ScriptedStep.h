#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"

namespace Testing {

/// A step asset whose steps answer as the asset says and write every call into `log`
/// ("A enter B", "A enter -", "A exit", "A update", "A updated", "A able-enter", "A gone").
class ScriptedStepConfig : public MainProject::SimpleAI::SimpleAIStepConfigBase {
public:
    explicit ScriptedStepConfig(std::string label, std::vector<std::string>& log)
        : label(std::move(label)), log(&log) {}

    std::string label;
    std::vector<std::string>* log;
    bool ableEnter = true;
    bool ableExit = true;
    bool ableStartNext = true;
    /// Runs inside the step's `Update`, after it logged the call.
    std::function<void()> onUpdate;
    mutable int built = 0;

    std::unique_ptr<MainProject::SimpleAI::SimpleAIStepBase> GenerateStepImplementation() const override;
};

class ScriptedStep : public MainProject::SimpleAI::SimpleAIStepBase {
public:
    ~ScriptedStep() override { Log("gone"); }

    const ScriptedStepConfig& Asset() const { return static_cast<const ScriptedStepConfig&>(*Config); }
    bool AbleEnter() override {
        Log("able-enter");
        return Asset().ableEnter;
    }
    bool AbleExit() override { return Asset().ableExit; }
    bool AbleStartNext() override { return Asset().ableStartNext; }
    void Enter(SimpleAIStepBase* previousStep) override {
        SimpleAIStepBase::Enter(previousStep);
        const ScriptedStep* previous = static_cast<const ScriptedStep*>(previousStep);
        Log("enter " + (previous != nullptr ? previous->Asset().label : std::string("-")));
    }
    void Exit() override { Log("exit"); }
    void Update() override {
        Log("update");
        if (Asset().onUpdate) {
            Asset().onUpdate();
        }
        Log("updated");
    }
    const char* KindName() const override { return "ScriptedStep"; }

    void Log(const std::string& what) const { Asset().log->push_back(Asset().label + " " + what); }
};

inline std::unique_ptr<MainProject::SimpleAI::SimpleAIStepBase>
ScriptedStepConfig::GenerateStepImplementation() const {
    ++built;
    auto step = std::make_unique<ScriptedStep>();
    step->Initialize(*this);
    return step;
}

}  // namespace Testing
