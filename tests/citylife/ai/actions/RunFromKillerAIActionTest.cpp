#include <gtest/gtest.h>

#include "ActionTestWorld.h"
#include "citylife/ai/actions/RunFromKillerAIAction.h"

namespace {

using Engine::Vector3;
using MainProject::RunFromKillerAIAction;
using MainProject::RunFromKillerAIActionConfig;
using MainProject::UnitPart::SpeedState;

/// A frightened citizen at the origin remembering the killers the test adds; no mesh anywhere, so every
/// leg runs to the point mirrored through the killer.
class RunFromKillerAIActionTest : public Testing::ActionTestWorld {
protected:
    void SetUp() override {
        ActionTestWorld::SetUp();
        runner = &Actor("Runner", {0, 0, 0});
        runner->stats.fear = 100.0f;
        Step(1, 0.05);  // into the level: the entry calming waits for a game time past its lock
    }
    Testing::ActorUnit& Killer(Vector3 at) {
        Testing::ActorUnit& killer = Actor("Killer", at);
        runner->stats.killers.push_back(killer.CurrentObjectProxy());
        return killer;
    }
    /// Ends the current leg by putting the runner where it was sent.
    void FinishLeg(RunFromKillerAIAction& action) {
        runner->GetTransform().SetPosition(navigation.lastPathGoal);
        RunFrames(action, 3);
    }

    Testing::ActorUnit* runner = nullptr;
    RunFromKillerAIActionConfig asset;
};

TEST_F(RunFromKillerAIActionTest, RunsThroughTheNearestKillerAndCalmsAQuarterAtTheStartAndFullyPerLeg) {
    Killer({0, 0, 9});
    Killer({0, 0, -3});  // the nearer one
    RunFromKillerAIAction action(*runner, asset);
    action.Start();
    EXPECT_EQ(runner->Move().speed, SpeedState::Run);
    EXPECT_FLOAT_EQ(runner->stats.fear, 95.0f);
    RunFrames(action, 1);
    EXPECT_NEAR(navigation.lastPathGoal.z, -6.0f, 1e-4f) << "as far beyond the killer as the unit is";
    FinishLeg(action);
    EXPECT_FLOAT_EQ(runner->stats.fear, 75.0f);
    EXPECT_FALSE(action.IsNotInProgress()) << "runs on while the killer lives";
}

TEST_F(RunFromKillerAIActionTest, TheStartCalmsOnlyOnceInFiveSecondsAndAGoneKillerEndsTheFlight) {
    Testing::ActorUnit& killer = Killer({0, 0, -3});
    struct Case {
        float afterSeconds;
        float fearLost;
    };
    const Case cases[] = {{0.0f, 5.0f}, {1.0f, 0.0f}, {5.5f, 5.0f}};
    // One action object lives across its runs, as a brain keeps it.
    RunFromKillerAIAction action(*runner, asset);
    for (const Case& c : cases) {
        Step(static_cast<int>(c.afterSeconds * 20.0f), 0.05);
        runner->stats.fear = 100.0f;
        action.Reset();
        action.Start();
        EXPECT_FLOAT_EQ(100.0f - runner->stats.fear, c.fearLost) << c.afterSeconds;
    }
    killer.ResetInObjectsPool();
    RunFrames(action, 3);
    FinishLeg(action);
    EXPECT_TRUE(action.IsNotInProgress());
}

}  // namespace
