/*
 * Sends a bandit to an object that carries the truck tag and checks both outcomes: a run that ends
 * on arrival, and one that ends at the start because the tagged object is no BanditTruck. The
 * bandit does not move by itself, so the test sets it down at the goal.
 */
#include <gtest/gtest.h>

#include "ActionTestWorld.h"
#include "citylife/ai/actions/RunToTruckAction.h"
#include "citylife/citizens/BanditTruck.h"
#include "frame/tags/ObjectTag.h"

namespace {

using Engine::Vector3;
using MainProject::BanditTruck;
using MainProject::RunToTruckAction;
using MainProject::RunToTruckActionConfig;
using MainProject::UnitPart::SpeedState;

/// A bandit at the origin and objects tagged "van".
class RunToTruckActionTest : public Testing::ActionTestWorld {
protected:
    void SetUp() override {
        ActionTestWorld::SetUp();
        bandit = &Actor("Bandit", {0, 0, 0});
        asset.TruckTag = &van;
    }
    BanditTruck& Truck(Vector3 at) {
        Engine::SceneObject& object = Make("Van");
        object.GetTransform().SetPosition(at);
        BanditTruck& truck = object.AddComponent<BanditTruck>();
        MainProject::InGameContext::Current->Container->AddTag(&truck, &van);
        return truck;
    }

    MainProject::ObjectTag van;
    Testing::ActorUnit* bandit = nullptr;
    RunToTruckActionConfig asset;
};

TEST_F(RunToTruckActionTest, RunsToTheFirstVanTheRegistryYieldsAndWalksOnAfterArriving) {
    Truck({10, 0, 0});
    Truck({-10, 0, 0});
    Truck({0, 0, 10});
    const MainProject::ObjectTagHolders* holders =
        MainProject::InGameContext::Current->Container->GetObjectsByTag(&van);
    ASSERT_NE(holders, nullptr);
    // All three vans stand 10 units away, so distance cannot settle the choice; the expected one
    // is read from the container instead of assuming an order.
    const Vector3 first = (*holders->begin())->transform().Position();
    RunToTruckAction action(*bandit, asset);
    action.Start();
    RunFrames(action, 1);
    EXPECT_EQ(bandit->Move().speed, SpeedState::Run);
    EXPECT_NEAR(navigation.lastPathGoal.x, first.x, 1e-5f);
    EXPECT_NEAR(navigation.lastPathGoal.z, first.z, 1e-5f);
    bandit->GetTransform().SetPosition(first);
    RunFrames(action, 5);
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(bandit->Move().speed, SpeedState::Normal);
}

TEST_F(RunToTruckActionTest, ATaggedObjectThatIsNoVanEndsTheRunAtNormalSpeed) {
    // An actor unit under the van tag: the tag alone finds it, but it is no BanditTruck to run to.
    Actor("NotAVan", {5, 0, 0}, &van);
    RunToTruckAction action(*bandit, asset);
    action.Start();
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(bandit->Move().speed, SpeedState::Normal);
    EXPECT_EQ(navigation.pathQueries, 0);
}

}  // namespace
