#include <gtest/gtest.h>

#include "ActionTestWorld.h"
#include "citylife/ai/actions/KillObjectsKeysAction.h"
#include "frame/tags/ObjectTag.h"
#include "support/FakeWeapon.h"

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
    MainProject::InGameContext::Current->Container->RemoveTag(&victim, &prey);
    RunFrames(action, 20);  // the leg ends and the next step finds nobody
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(hunter->Move().speed, SpeedState::Normal);
}

TEST_F(KillObjectsKeysActionTest, WithoutAnyTaggedUnitTheActionEndsAtOnce) {
    KillObjectsKeysAction action(*hunter, asset);
    action.Start();
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(navigation.pathQueries, 0);
}

}  // namespace
