/*
 * Scriptable fakes for the AI tests: unit stats, estimations, actions and a car, whose state a
 * test sets and reads directly. The estimation and action fakes come in pairs, a config and the
 * instance its CreateInstance makes. The instance reads its script from the config and writes
 * counts or log lines back into it. Instances of the same config therefore share those records,
 * and the config must outlive them.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "citylife/ai/AiAction.h"
#include "citylife/ai/Estimation.h"
#include "citylife/cars/ICar.h"
#include "citylife/cars/ICarInputProvider.h"
#include "frame/ids/IProxyId.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "units/stats/IUnitStats.h"

namespace Testing {

/// Moods, killers and revenge targets set by the test.
class FakeStats : public MainProject::UnitPart::IUnitStats {
public:
    float CurrentFear() const override { return fear; }
    void SetCurrentFear(float value) override { fear = value; }
    const std::deque<MainProject::InGameObjectIdProxy>& KillersMemory() const override { return killers; }
    // Points at the member itself, so callers see later changes to the set and never get null.
    const std::unordered_set<MainProject::InGameObjectIdProxy>* RevengeTargets() const override {
        return &revenge;
    }
    float CurrentPleasure() const override { return pleasure; }
    void SetCurrentPleasure(float value) override { pleasure = value; }
    // The remaining overrides store nothing, so fear and pleasure change only through their
    // setters or directly through the fields.
    bool CanGetInTheCars() const override { return false; }
    void SetCanGetInTheCars(bool) override {}
    void InitializeCustomPleasure(const MainProject::UnitPart::PleasureCustomData&) override {}
    void InitializeCustomFear(const MainProject::UnitPart::FearCustomData&) override {}
    void ResetInObjectsPool() override {}

    float fear = 0.0f;
    float pleasure = 0.0f;
    std::deque<MainProject::InGameObjectIdProxy> killers;
    std::unordered_set<MainProject::InGameObjectIdProxy> revenge;
};

/// An estimation asset whose score the test sets, counting how often it is worked out.
class FakeEstimationConfig : public MainProject::EstimationConfig {
public:
    std::optional<float> value = 1.0f;  ///< empty leaves the score empty
    bool valid = true;
    // Mutable because instances see their config as const and still have to count here.
    mutable int evaluations = 0;

    std::unique_ptr<MainProject::Estimation> CreateInstance(MainProject::ISceneObject& target) const override;
    bool IsValidFor(MainProject::ISceneObject&) const override { return valid; }
};

class FakeEstimation : public MainProject::EstimationWithConfig<FakeEstimationConfig> {
public:
    using EstimationWithConfig::EstimationWithConfig;
    // Counts even when `value` is empty, so `evaluations` tells how often a score was worked out,
    // not how often there was one.
    void EvaluateScore() override {
        ++Config().evaluations;
        Score = Config().value;
    }
};

// Defined after FakeEstimation, which has to be complete for make_unique, and inline because this
// header can be included by several source files.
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
    // Read again before each step, so a test may change it while the action runs. With 0 the
    // action logs its start and end and no step between them.
    int steps = -1;
    bool interruptible = false;
    // Shared by all actions made from this config, and mutable because they reach it through a
    // const config.
    mutable std::vector<std::string> log;
    std::function<void()> onStep;
    std::function<void()> onEnd;

    std::unique_ptr<MainProject::AiAction> CreateInstance(MainProject::ISceneObject& target) const override;

    /// How many log lines say `what` ("start", "dispose", ...) of this action.
    int Count(const std::string& what) const {
        int count = 0;
        // Compares whole lines: with the label "1", Count("step") counts the lines equal to "1
        // step". Step lines carry no number, so all of them match.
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
    // Writes to the config, which must therefore still exist when the action is disposed of.
    void Dispose() override { Config().log.push_back(Config().label + " dispose"); }

protected:
    MainProject::StepSequence Implementation() override {
        Config().log.push_back(Config().label + " start");
        // With `steps` = 2, the first two frames each log a step and yield, and the end is logged
        // in the third.
        for (int step = 0; Config().steps < 0 || step < Config().steps; ++step) {
            Config().log.push_back(Config().label + " step");
            if (Config().onStep) {
                // Called after the line is logged, so a hook that uses Count already sees the
                // current step.
                Config().onStep();
            }
            co_yield nullptr;
        }
        Config().log.push_back(Config().label + " end");
        if (Config().onEnd) {
            // Nothing in the sequence follows this call, so a hook that removes the action's owner
            // leaves no later code here that would touch the action.
            Config().onEnd();
        }
    }
    // A plain function, not a coroutine: the line is logged at the call itself rather than at a
    // first step, and the sequence it returns is empty.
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

/// A car for the AI's car bases: an in-game object with its own input state and nothing that drives.
class FakeCar : public Engine::Component, public MainProject::ICar, public MainProject::ICarInputProvider {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    int ProxyId() const override { return id; }
    void ResetInObjectsPool() override {}
    void Initialize() override {}
    MainProject::InGameObjectIdProxy CurrentObjectProxy() const override {
        // The method is const but the proxy is built from a mutable reference, hence the cast. It
        // relies on the car not being a const object, which holds for one made by AddComponent.
        return MainProject::InGameObjectIdProxy(const_cast<FakeCar&>(*this));
    }
    bool IsAlive() const override { return true; }
    MainProject::ChangeAliveEvent& OnChangeAlive() override { return onChangeAlive; }
    bool AllowGetIn() const override { return false; }
    void SetAllowGetIn(bool) override {}
    MainProject::UnitPart::IUnit* Driver() const override { return nullptr; }
    MainProject::CarObject* GetActiveCar() override { return nullptr; }
    void SetBrain(const MainProject::BrainConfig*) override {}

    Engine::Transform& CarTransform() override { return GetTransform(); }
    MainProject::TransmissionState TransmissionState() const override { return gear; }
    void SetTransmissionState(MainProject::TransmissionState state) override { gear = state; }
    float MotorValue() const override { return 0.0f; }
    void SetMotorValue(float) override {}
    float SteerValue() const override { return 0.0f; }
    void SetSteerValue(float) override {}
    bool IsBreaking() const override { return false; }
    void SetIsBreaking(bool) override {}
    void Reset() override { gear = MainProject::TransmissionState::Neutral; }

    // Starts at a value that differs from what Reset sets (Neutral) and from Reverse, so a test
    // can tell whether either was applied.
    MainProject::TransmissionState gear = MainProject::TransmissionState::Drive;

private:
    // Taken once at construction, so ProxyId gives the same number for the car's whole life.
    int id = MainProject::IProxyId::GetNext();
    MainProject::ChangeAliveEvent onChangeAlive;
};

}  // namespace Testing
