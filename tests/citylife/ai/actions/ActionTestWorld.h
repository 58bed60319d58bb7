#pragma once

#include <memory>
#include <string>

#include "FakeNavigation.h"
#include "citylife/MovingUnit.h"
#include "citylife/ai/AiAction.h"
#include "citylife/ai/AiFakes.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/tags/InGameContainer.h"
#include "platform/core/Transform.h"
#include "support/FakeLocomotion.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/movement/BaseUnitInputProvider.h"
#include "units/movement/IUnitMoveController.h"

namespace Testing {

/// A unit that carries stats and a team, may sit in a car and records its speed; nothing moves it but
/// the test.
class ActorUnit : public FakeUnit {
public:
    const MainProject::TeamConfig* Team() const override { return team; }
    void SetTeam(const MainProject::TeamConfig* value) override { team = value; }
    MainProject::CarObject* CurrentCar() const override { return car; }
    MainProject::UnitPart::IUnitStats* Stats() const override { return &stats; }
    MainProject::UnitPart::IUnitMoveController* UnitMoveController() const override {
        return GetComponent<FakeLocomotionComponent>();
    }
    /// The locomotion `ActionTestWorld::Actor` adds.
    FakeLocomotionComponent& Move() const { return *GetComponent<FakeLocomotionComponent>(); }

    /// A death by `killer`, raised as a unit raises it: the death, then the loss of availability.
    void Die(const MainProject::InGameObjectIdProxy& killer = {}) {
        available = false;
        OnDead().Raise(CurrentUnitProxy(), killer);
        OnChangeIsAvailable().Raise(CurrentUnitProxy(), false);
    }

    const MainProject::TeamConfig* team = nullptr;
    MainProject::CarObject* car = nullptr;
    mutable FakeStats stats;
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
        object.AddComponent<FakeLocomotionComponent>();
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
