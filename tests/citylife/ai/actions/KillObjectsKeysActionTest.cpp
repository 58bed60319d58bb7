/*
 * Drives a hunter that looks up units by tag, runs after one and hands it to its weapon owner once
 * it is in reach. The asset names the tags and the attack distance, and the container's tag lists
 * decide who can be found. Start already chooses the victim and may attack, while later steps
 * search again as each leg ends. The way out has to undo three things: the weapon target, the look
 * and the run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ActionTestWorld.h"
#include "citylife/ai/actions/KillObjectsKeysAction.h"
#include "frame/tags/ObjectTag.h"
#include "support/FakeWeapon.h"
#include "units/movement/UnitFaceController.h"

namespace {

using Engine::Vector3;
using MainProject::KillObjectsKeysAction;
using MainProject::KillObjectsKeysActionConfig;
using MainProject::UnitPart::SpeedState;

/// A hunter at the origin with a weapon owner, hunting units tagged "prey".
class KillObjectsKeysActionTest : public Testing::ActionTestWorld {
protected:
    void SetUp() override {
        ActionTestWorld::SetUp();
        hunter = &Actor("Hunter", {0, 0, 0});
        weapons = &hunter->GetObject().AddComponent<Testing::FakeWeaponOwner>();
        asset.TargetTags = {&prey};
    }

    MainProject::ObjectTag prey;
    Testing::ActorUnit* hunter = nullptr;
    Testing::FakeWeaponOwner* weapons = nullptr;
    KillObjectsKeysActionConfig asset;
};

TEST_F(KillObjectsKeysActionTest, TheReachIsAPlainDistanceSquaredOnce) {
    const struct {
        float distanceToAttack;
        float distance;
        // For a setting of 4 the limit is 16: 3.9 gives 15.21 and is in, 4.0 gives 16 and is out.
        // The 2.5 case tells the readings apart: 6.25 is under 16, but would be over the limit if
        // 4 were taken as already squared.
        bool attacked;
    } cases[] = {{4, 3.9f, true}, {4, 4.0f, false}, {4, 2.5f, true}, {2, 1.9f, true}, {2, 2.5f, false}};
    for (const auto& c : cases) {
        asset.DistanceToAttack = c.distanceToAttack;
        Testing::ActorUnit& victim = Actor("Victim", {0, 0, c.distance}, &prey);
        weapons->currentTarget.reset();
        KillObjectsKeysAction action(*hunter, asset);
        action.Start();
        ASSERT_TRUE(action.Victim().Equals(&victim)) << c.distance;
        EXPECT_EQ(hunter->Move().speed, SpeedState::Run);
        EXPECT_EQ(weapons->CurrentTarget().has_value(), c.attacked)
            << c.distanceToAttack << " / " << c.distance;
        action.Interrupt();
        RunFrames(action, 5);
        ASSERT_TRUE(action.IsNotInProgress());
        EXPECT_FALSE(weapons->CurrentTarget().has_value());
        EXPECT_EQ(hunter->Move().speed, SpeedState::Normal);
        // The victim stays in the world, so without this a later case could choose it instead of
        // its own.
        MainProject::InGameContext::Current->Container->RemoveTag(&victim, &prey);
    }
}

TEST_F(KillObjectsKeysActionTest, WithEveryTaggedVictimGoneTheHuntEndsAtItsNextStep) {
    Testing::ActorUnit& victim = Actor("Victim", {0, 0, 10}, &prey);
    KillObjectsKeysAction action(*hunter, asset);
    action.Start();
    RunFrames(action, 1);
    ASSERT_FALSE(action.IsNotInProgress());
    victim.ResetInObjectsPool();  // back to the pool: its handle goes stale
    // Both steps are needed: the reset makes the handle of the current victim stale, and removing
    // the tag keeps the next search from finding the unit again.
    MainProject::InGameContext::Current->Container->RemoveTag(&victim, &prey);
    RunFrames(action, 20);  // the leg ends and the next step finds nobody
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(hunter->Move().speed, SpeedState::Normal);
}

// The brain resets an action before each run; a reset of a hunt cut short leaves nothing behind.
TEST_F(KillObjectsKeysActionTest, EveryWayOutTakesBackTheVictimTheLookAndTheRun) {
    // Added here because the fixture's hunter has no face controller, and the look could not be
    // observed without one.
    auto& face = hunter->GetObject().AddComponent<MainProject::UnitPart::UnitFaceController>();
    // At distance 1 the victim is in reach at the start, so target, look and run are all set
    // before each way out is tried.
    Actor("Victim", {0, 0, 1}, &prey);
    const struct {
        const char* name;
        std::function<void(KillObjectsKeysAction&)> leave;
    } ways[] = {
        {"reset", [](KillObjectsKeysAction& action) { action.Reset(); }},
        {"dispose", [](KillObjectsKeysAction& action) { action.Dispose(); }},
        {"interrupt",
         [](KillObjectsKeysAction& action) {
             // An interrupt needs an update to take effect, whereas reset and dispose have to
             // clean up within their own call.
             action.Interrupt();
             action.Update();
         }},
    };
    for (const auto& way : ways) {
        KillObjectsKeysAction action(*hunter, asset);
        action.Start();
        ASSERT_TRUE(weapons->CurrentTarget().has_value()) << way.name;
        ASSERT_NE(face.LookTarget(), nullptr) << way.name;
        ASSERT_EQ(hunter->Move().speed, SpeedState::Run) << way.name;
        way.leave(action);
        EXPECT_FALSE(weapons->CurrentTarget().has_value()) << way.name;
        EXPECT_EQ(face.LookTarget(), nullptr) << way.name;
        EXPECT_EQ(hunter->Move().speed, SpeedState::Normal) << way.name;
    }
}

TEST_F(KillObjectsKeysActionTest, WithoutAnyTaggedUnitTheActionEndsAtOnce) {
    KillObjectsKeysAction action(*hunter, asset);
    action.Start();
    EXPECT_TRUE(action.IsNotInProgress());
    // No path was asked for, so the action gave up in Start before any walk began.
    EXPECT_EQ(navigation.pathQueries, 0);
}

}  // namespace
