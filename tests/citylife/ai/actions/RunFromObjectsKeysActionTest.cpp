/*
 * Places a fleeing citizen that nothing moves and pursuers known by a tag, then reads the goal of
 * the last path query to tell which way the action chose. What the fake navigation answers to a
 * probe decides that choice, so a test sets sampleHits first or leaves it empty to get the way
 * through the pursuer. Other tests check when the flight ends and that the speed is normal
 * afterwards.
 */
#include <gtest/gtest.h>

#include "ActionTestWorld.h"
#include "citylife/ai/actions/RunFromObjectsKeysAction.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/Time.h"

namespace {

using Engine::Vector3;
using MainProject::RunFromObjectsKeysAction;
using MainProject::RunFromObjectsKeysActionConfig;
using MainProject::UnitPart::SpeedState;

/// A citizen at the origin fleeing units tagged "pursuer"; nothing moves it.
class RunFromObjectsKeysActionTest : public Testing::ActionTestWorld {
protected:
    void SetUp() override {
        ActionTestWorld::SetUp();
        runner = &Actor("Runner", {0, 0, 0});
        asset.PursuersTags = {&pursuers};
    }

    MainProject::ObjectTag pursuers;
    Testing::ActorUnit* runner = nullptr;
    RunFromObjectsKeysActionConfig asset;
};

TEST_F(RunFromObjectsKeysActionTest, EveryLegTakesTheNextWayAwayInTurn) {
    // The goal follows from the runner at 0 and the pursuer at z = -3: 10 or 2 units straight away
    // from it when a probe hits, else the mirrored point, 2 * (-3) - 0 = -6.
    struct Case {
        const char* name;
        std::function<bool(Vector3, float)> hits;
        Vector3 goal;
    };
    // The pursuer stands 3 south of the runner: the way away is north (+z).
    const Case cases[] = {
        {"the mesh ahead", [](Vector3, float) { return true; }, {0, 0, 10}},
        {"only the wide probe", [](Vector3, float radius) { return radius > 5.0f; }, {0, 0, 2}},
        {"through the pursuer", nullptr, {0, 0, -6}},
    };
    Actor("Pursuer", {0, 0, -3}, &pursuers);
    for (const Case& c : cases) {
        navigation.sampleHits = c.hits;
        // A fresh action for each case; since the runner stays at the origin, the cases differ by
        // the probe answers alone.
        RunFromObjectsKeysAction action(*runner, asset);
        action.Start();
        RunFrames(action, 1);
        EXPECT_NEAR(navigation.lastPathGoal.z, c.goal.z, 1e-4f) << c.name;
        EXPECT_EQ(runner->Move().speed, SpeedState::Run) << c.name;
    }
}

TEST_F(RunFromObjectsKeysActionTest, EndsOnlyAfterTheMinimumTimeEvenWhenThePursuerIsFar) {
    Actor("Pursuer", {0, 0, -20}, &pursuers);
    RunFromObjectsKeysAction action(*runner, asset);
    const float started = Engine::Time::GameTime();
    action.Start();
    RunFrames(action, 1000);
    ASSERT_TRUE(action.IsNotInProgress());
    EXPECT_GE(Engine::Time::GameTime() - started, 5.0f);
    EXPECT_LE(Engine::Time::GameTime() - started, 5.5f) << "a leg of 0.3 s past the minimum at most";
    EXPECT_EQ(runner->Move().speed, SpeedState::Normal);
}

TEST_F(RunFromObjectsKeysActionTest, APursuerGoneWithoutReplacementIsFledWhereItWasLastSeen) {
    Testing::ActorUnit& pursuer = Actor("Pursuer", {0, 0, -2}, &pursuers);
    RunFromObjectsKeysAction action(*runner, asset);
    action.Start();
    RunFrames(action, 1);
    ASSERT_NEAR(navigation.lastPathGoal.z, -4.0f, 1e-4f) << "mirrored through the pursuer";
    pursuer.ResetInObjectsPool();
    // With the tag gone too, there is no other pursuer to find. Mirroring through the pool's place
    // would give x = 100, so a goal still at (0, -4) shows that the last seen position is used.
    MainProject::InGameContext::Current->Container->RemoveTag(&pursuer, &pursuers);
    pursuer.GetTransform().SetPosition({50, 0, 50});  // where the pool keeps it
    const int legs = navigation.pathQueries;
    // Waits for five more legs, so that the goal checked below was chosen after the pursuer had
    // gone.
    RunUntil(action, [&] { return navigation.pathQueries >= legs + 5; });
    ASSERT_FALSE(action.IsNotInProgress());
    EXPECT_NEAR(navigation.lastPathGoal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(navigation.lastPathGoal.z, -4.0f, 1e-4f);
}

TEST_F(RunFromObjectsKeysActionTest, WithoutAnyPursuerTheActionEndsAtOnce) {
    RunFromObjectsKeysAction action(*runner, asset);
    action.Start();
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(runner->Move().speed, SpeedState::Normal);
}

}  // namespace
