#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_set>

#include "FakeNavigation.h"
#include "citylife/ai/AiAction.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/tags/InGameContainer.h"
#include "platform/core/Transform.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/movement/BaseUnitInputProvider.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/IUnitStats.h"

namespace Testing {

/// Moods and killers set by the test.
class ActorStats : public MainProject::UnitPart::IUnitStats {
public:
    float CurrentFear() const override { return fear; }
    void SetCurrentFear(float value) override { fear = value; }
    const std::deque<MainProject::InGameObjectIdProxy>& KillersMemory() const override { return killers; }
    const std::unordered_set<MainProject::InGameObjectIdProxy>* RevengeTargets() const override {
        return nullptr;
    }
    float CurrentPleasure() const override { return pleasure; }
    void SetCurrentPleasure(float value) override { pleasure = value; }
    bool CanGetInTheCars() const override { return false; }
    void SetCanGetInTheCars(bool) override {}
    void InitializeCustomPleasure(const MainProject::UnitPart::PleasureCustomData&) override {}
    void InitializeCustomFear(const MainProject::UnitPart::FearCustomData&) override {}
    void ResetInObjectsPool() override {}

    float fear = 0.0f;
    float pleasure = 0.0f;
    std::deque<MainProject::InGameObjectIdProxy> killers;
};

/// Locomotion that stands still and remembers the speed it was asked for.
class SpeedRecorder : public Engine::Component, public MainProject::UnitPart::IUnitMoveController {
public:
    std::optional<Engine::Vector3> MoveDirection() const override { return std::nullopt; }
    Engine::Vector3 Velocity() const override { return {}; }
    void SetKinematicState(bool) override {}
    void SetTriggerState(bool) override {}
    MainProject::UnitPart::SpeedData CurrentSpeedData() const override { return {}; }
    void SetCurrentSpeedData(MainProject::UnitPart::SpeedData) override {}
    MainProject::UnitPart::UnitMovementState MovementState() const override { return {}; }
    void SetMovementState(MainProject::UnitPart::UnitMovementState) override {}
    MainProject::UnitPart::SpeedState SpeedState() const override { return speed; }
    void SetSpeedState(MainProject::UnitPart::SpeedState value) override { speed = value; }
    void AddForce(Engine::Vector3, Engine::ForceMode) override {}
    Shared::TokenFloat& SpeedModifiers() override { return modifiers; }
    bool IsOnGround() const override { return true; }
    Engine::Event<bool>& OnGroundChange() override { return groundChange; }

    MainProject::UnitPart::SpeedState speed = MainProject::UnitPart::SpeedState::Normal;

private:
    Shared::TokenFloat modifiers{1.0f};
    Engine::Event<bool> groundChange;
};

/// A unit that carries stats and a team, may sit in a car and records its speed; nothing moves it but
/// the test.
class ActorUnit : public FakeUnit {
public:
    const MainProject::TeamConfig* Team() const override { return team; }
    void SetTeam(const MainProject::TeamConfig* value) override { team = value; }
    MainProject::CarObject* CurrentCar() const override { return car; }
    MainProject::UnitPart::IUnitStats* Stats() const override { return &stats; }
    MainProject::UnitPart::IUnitMoveController* UnitMoveController() const override {
        return GetComponent<SpeedRecorder>();
    }
    /// The locomotion `ActionTestWorld::Actor` adds.
    SpeedRecorder& Move() const { return *GetComponent<SpeedRecorder>(); }

    /// A death by `killer`, raised as a unit raises it: the death, then the loss of availability.
    void Die(const MainProject::InGameObjectIdProxy& killer = {}) {
        available = false;
        OnDead().Raise(CurrentUnitProxy(), killer);
        OnChangeIsAvailable().Raise(CurrentUnitProxy(), false);
    }

    const MainProject::TeamConfig* team = nullptr;
    MainProject::CarObject* car = nullptr;
    mutable ActorStats stats;
};

/// A level with a tag registry and a straight-line navigation; units stand where the test puts them.
class ActionTestWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
    }
    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    /// A unit at `at` with locomotion and an input provider, holding `tag` when given.
    ActorUnit& Actor(const std::string& name, Engine::Vector3 at,
                     const MainProject::ObjectTag* tag = nullptr) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<SpeedRecorder>();
        ActorUnit& unit = object.AddComponent<ActorUnit>();
        object.AddComponent<MainProject::UnitPart::BaseUnitInputProvider>();
        if (tag != nullptr) {
            MainProject::InGameContext::Current->Container->AddTag(&unit, tag);
        }
        return unit;
    }
    /// Steps frames of 1/20 s, updating the action, until `done` answers true, the action ended or
    /// `frames` passed.
    template <class Done>
    void RunUntil(MainProject::AiAction& action, Done done, int frames = 400) {
        for (int frame = 0; frame < frames && !done() && !action.IsNotInProgress(); ++frame) {
            Step(1, 0.05);
            action.Update();
        }
    }
    void RunFrames(MainProject::AiAction& action, int frames) {
        RunUntil(
            action, [] { return false; }, frames);
    }

    FakeNavigation navigation;
};

}  // namespace Testing
