/*
 * Drives a citizen that chases the killers it remembers and hands the one in reach to its weapon
 * owner. The memory is a list of proxies in the citizen's stats, and the action picks from it at
 * the start, passing over excluded tags and objects that are gone. The tests then watch the speed,
 * the weapon target and the goal of the last path, and check what is taken back when the chase
 * ends.
 */
#include <gtest/gtest.h>

#include "ActionTestWorld.h"
#include "citylife/ai/actions/KillKillerAiAction.h"
#include "citylife/cars/CarObject.h"
#include "frame/tags/ObjectTag.h"
#include "support/FakeWeapon.h"

namespace {

using Engine::Vector3;
using MainProject::KillKillerAiAction;
using MainProject::KillKillerAiActionConfig;
using MainProject::UnitPart::SpeedState;

/// A citizen at the origin with a weapon owner, remembering the killers the test adds.
class KillKillerAiActionTest : public Testing::ActionTestWorld {
protected:
    void SetUp() override {
        ActionTestWorld::SetUp();
        avenger = &Actor("Avenger", {0, 0, 0});
        weapons = &avenger->GetObject().AddComponent<Testing::FakeWeaponOwner>();
    }
    // Adds each new killer at the back, so the order of the calls is the order in the list; one
    // test relies on it.
    Testing::ActorUnit& Killer(const std::string& name, Vector3 at,
                               const MainProject::ObjectTag* tag = nullptr) {
        Testing::ActorUnit& killer = Actor(name, at, tag);
        avenger->stats.killers.push_back(killer.CurrentObjectProxy());
        return killer;
    }

    Testing::ActorUnit* avenger = nullptr;
    Testing::FakeWeaponOwner* weapons = nullptr;
    KillKillerAiActionConfig asset;
};

TEST_F(KillKillerAiActionTest, HandsTheKillerOverOnlyStrictlyWithinTheSquaredReach) {
    const struct {
        float distance;
        bool attacked;
    } cases[] = {{1.9f, true}, {2.0f, false}};
    // As squares, 1.9 is 3.61 and falls under the limit of 4, while 2.0 is exactly 4 and falls
    // outside. The avenger runs in both cases, as speed does not depend on reach.
    for (const auto& c : cases) {
        avenger->stats.killers.clear();
        Testing::ActorUnit& killer = Killer("Killer", {0, 0, c.distance});
        weapons->currentTarget.reset();
        KillKillerAiAction action(*avenger, asset);
        action.Start();
        ASSERT_TRUE(action.Killer().Equals(&killer)) << c.distance;
        EXPECT_EQ(avenger->Move().speed, SpeedState::Run);
        EXPECT_EQ(weapons->CurrentTarget().has_value(), c.attacked) << c.distance;
        // The target and the run are given back by the update that follows the interrupt.
        action.Interrupt();
        action.Update();
        EXPECT_FALSE(weapons->CurrentTarget().has_value()) << c.distance;
        EXPECT_EQ(avenger->Move().speed, SpeedState::Normal) << c.distance;
        killer.GetObject().SetActive(false);
        killer.available = false;
    }
}

TEST_F(KillKillerAiActionTest, ChoosesTheNearestRememberedKillerThatIsNotExcluded) {
    MainProject::ObjectTag police;
    struct Case {
        const char* name;
        bool excludePolice;
        const char* expected;  // null: the action ends at once
    };
    const Case cases[] = {
        {"the nearest", false, "Officer"},
        {"an excluded one is passed over", true, "Robber"},
    };
    Killer("Robber", {0, 0, 9});
    Killer("Officer", {0, 0, 4}, &police);
    // At distance 1 this one would be the nearest, but its proxy outlives the object in the list.
    // The step lets the destruction take place before the first search.
    Engine::SceneObject::Destroy(Killer("Gone", {0, 0, 1}).GetObject());
    Step();
    for (const Case& c : cases) {
        asset.ExcludeTags.clear();
        if (c.excludePolice) {
            asset.ExcludeTags.push_back(&police);
        }
        KillKillerAiAction action(*avenger, asset);
        action.Start();
        ASSERT_FALSE(action.IsNotInProgress()) << c.name;
        EXPECT_EQ(action.Killer().Value()->sceneObject().Name(), c.expected) << c.name;
    }
    asset.ExcludeTags = {&police};
    // Removes the robber, who was added first. The officer is excluded and the last proxy leads
    // nowhere, so no choice remains.
    avenger->stats.killers.pop_front();  // only the officer and the destroyed one are left
    KillKillerAiAction action(*avenger, asset);
    action.Start();
    EXPECT_TRUE(action.IsNotInProgress()) << "nobody to avenge";
}

TEST_F(KillKillerAiActionTest, AKillerInACarIsChasedToItsCarAndOneGoneEndsTheChase) {
    Testing::ActorUnit& killer = Killer("Driver", {0, 0, 30});
    Engine::SceneObject& carObject = Make("Car");
    // The driver is 30 away but the car only 1.5, which squares to 2.25 and is under 4. An attack
    // at the start thus proves that the car's place is used.
    carObject.GetTransform().SetPosition({1.5f, 0, 0});
    killer.car = &carObject.AddComponent<MainProject::CarObject>();
    // Set before the start: being unavailable must not rule out a killer who has a car.
    killer.available = false;  // hidden in the car
    KillKillerAiAction action(*avenger, asset);
    action.Start();
    ASSERT_FALSE(action.IsNotInProgress());
    ASSERT_TRUE(weapons->CurrentTarget().has_value()) << "the car is within reach";
    EXPECT_NEAR(weapons->CurrentTarget()->Direction.x, 1.0f, 1e-5f);
    RunFrames(action, 1);
    EXPECT_NEAR(navigation.lastPathGoal.x, 1.5f, 1e-5f) << "walks to the car";
    // The flag was false all along, so it is the event that ends the chase. The killer and the
    // target go at once, while the action itself takes some more frames to end.
    killer.OnChangeIsAvailable().Raise(killer.CurrentUnitProxy(), false);
    EXPECT_TRUE(action.Killer().IsNull());
    EXPECT_FALSE(weapons->CurrentTarget().has_value());
    RunFrames(action, 20);
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(avenger->Move().speed, SpeedState::Normal);
}

// A closing level destroys its units before the brains that dispose their actions.
TEST_F(KillKillerAiActionTest, AChaseWhoseUnitIsGoneIsDisposedWithoutTouchingIt) {
    Killer("Killer", {0, 0, 1});
    KillKillerAiAction action(*avenger, asset);
    action.Start();
    ASSERT_TRUE(weapons->CurrentTarget().has_value());
    Engine::SceneObject::Destroy(avenger->GetObject());
    // Lets the destruction take place. After it, the avenger and weapon pointers must not be used,
    // so the check is made on the action alone.
    Step(1, 0.05);
    action.Dispose();
    EXPECT_TRUE(action.Killer().IsNull());
}

}  // namespace
