/*
 * Checks that a citizen flees from the unit the user controller targets, and that the flight ends
 * once that target is empty, whether at the start or between two legs.
 */
#include <gtest/gtest.h>

#include "ActionTestWorld.h"
#include "citylife/ai/actions/RunFromPlayerAIAction.h"
#include "units/control/UserUnitController.h"

namespace {

using MainProject::RunFromPlayerAIAction;
using MainProject::RunFromPlayerAIActionConfig;

/// A citizen at the origin and the player's unit 3 units south of it.
class RunFromPlayerAIActionTest : public Testing::ActionTestWorld {
protected:
    void SetUp() override {
        ActionTestWorld::SetUp();
        runner = &Actor("Runner", {0, 0, 0});
        player = &Actor("Player", {0, 0, -3});
        MainProject::InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
    }

    Testing::ActorUnit* runner = nullptr;
    Testing::ActorUnit* player = nullptr;
    RunFromPlayerAIActionConfig asset;
};

TEST_F(RunFromPlayerAIActionTest, RunsAwayFromThePlayerAndStopsAtTheNextLegWhileItRespawns) {
    // Each probe hits, so the goal is the point 10 units straight away from the player, z = 10,
    // and not the one mirrored through it, z = -6.
    navigation.sampleHits = [](Engine::Vector3, float) { return true; };
    RunFromPlayerAIAction action(*runner, asset);
    action.Start();
    RunFrames(action, 1);
    ASSERT_FALSE(action.IsNotInProgress());
    EXPECT_NEAR(navigation.lastPathGoal.z, 10.0f, 1e-4f);
    MainProject::InGameContext::Current->UserUnitController->SetTarget({});
    RunFrames(action, 20);  // the leg of 0.3 s ends, the next one finds no player
    EXPECT_TRUE(action.IsNotInProgress());
    // Still the first leg's query: the second leg looked for the player before asking for a path.
    EXPECT_EQ(navigation.pathQueries, 1);
}

TEST_F(RunFromPlayerAIActionTest, WithoutAPlayerUnitTheActionEndsAtOnce) {
    MainProject::InGameContext::Current->UserUnitController->SetTarget({});
    RunFromPlayerAIAction action(*runner, asset);
    action.Start();
    EXPECT_TRUE(action.IsNotInProgress());
}

}  // namespace
