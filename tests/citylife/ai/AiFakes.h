#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "citylife/ai/AiAction.h"
#include "citylife/ai/Estimation.h"
#include "frame/steps/AiWaitForSeconds.h"

namespace Testing {

/// An estimation asset whose score the test sets, counting how often it is worked out.
class FakeEstimationConfig : public MainProject::EstimationConfig {
public:
    std::optional<float> value = 1.0f;  ///< empty leaves the score empty
    bool valid = true;
    mutable int evaluations = 0;

    std::unique_ptr<MainProject::Estimation> CreateInstance(MainProject::ISceneObject& target) const override;
    bool IsValidFor(MainProject::ISceneObject&) const override { return valid; }
};

class FakeEstimation : public MainProject::EstimationWithConfig<FakeEstimationConfig> {
public:
    using EstimationWithConfig::EstimationWithConfig;
    void EvaluateScore() override {
        ++Config().evaluations;
        Score = Config().value;
    }
};

inline std::unique_ptr<MainProject::Estimation> FakeEstimationConfig::CreateInstance(
    MainProject::ISceneObject& target) const {
    return std::make_unique<FakeEstimation>(target, *this);
}

/// An action asset whose action writes what happens to it into `log` ("Walk start", "Walk step 2", ...)
/// and runs `steps` frames, or for ever with a negative count. `onStep` runs at each step, `onEnd` as
/// it ends.
class ScriptedActionConfig : public MainProject::AiActionConfig {
public:
    explicit ScriptedActionConfig(std::string label = "Action") : label(std::move(label)) {}

    std::string label;
    int steps = -1;
    bool interruptible = false;
    mutable std::vector<std::string> log;
    std::function<void()> onStep;
    std::function<void()> onEnd;

    std::unique_ptr<MainProject::AiAction> CreateInstance(MainProject::ISceneObject& target) const override;

    /// How many log lines say `what` ("start", "dispose", ...) of this action.
    int Count(const std::string& what) const {
        int count = 0;
        for (const std::string& line : log) {
            count += line == label + " " + what ? 1 : 0;
        }
        return count;
    }
};

class ScriptedAction : public MainProject::AiActionWithConfig<ScriptedActionConfig> {
public:
    using AiActionWithConfig::AiActionWithConfig;

    bool CanBeInterrupted() const override { return Config().interruptible; }
    void Dispose() override { Config().log.push_back(Config().label + " dispose"); }

protected:
    MainProject::StepSequence Implementation() override {
        Config().log.push_back(Config().label + " start");
        for (int step = 0; Config().steps < 0 || step < Config().steps; ++step) {
            Config().log.push_back(Config().label + " step");
            if (Config().onStep) {
                Config().onStep();
            }
            co_yield nullptr;
        }
        Config().log.push_back(Config().label + " end");
        if (Config().onEnd) {
            Config().onEnd();
        }
    }
    MainProject::StepSequence InterruptImplementation() override {
        Config().log.push_back(Config().label + " interrupt");
        return {};
    }
    void ResetImplementation() override { Config().log.push_back(Config().label + " reset"); }
};

inline std::unique_ptr<MainProject::AiAction> ScriptedActionConfig::CreateInstance(
    MainProject::ISceneObject& target) const {
    return std::make_unique<ScriptedAction>(target, *this);
}

}  // namespace Testing
