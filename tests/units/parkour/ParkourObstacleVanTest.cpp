/*
 * Boards walkers onto a van built from in-memory content and checks the van's push animation, the
 * climber's return to the pool and the refusal of the player. SetUp writes the assets,
 * instantiates the van and hides each climber on completion, as the game's truck does. Boarder
 * then supplies a walker heading for the step and counts the ends of its lives, so the tests can
 * compare completed climbs with pool returns.
 */
#include <gtest/gtest.h>

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/anim/Animator.h"
#include "platform/data/Instantiate.h"
#include "units/control/UserUnitController.h"
#include "units/parkour/ParkourObstacleVan.h"
#include "units/parkour/ParkourTestWorld.h"

namespace {

using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::ParkourObstacleVan;
using MainProject::UnitPart::UnitObject;

class ParkourObstacleVanTest : public Testing::ParkourTestWorld {
protected:
    void SetUp() override {
        ParkourTestWorld::SetUp();
        // Push has no transition that could consume it, so once set it stays readable through
        // GetBool.
        content.Write("anim/Van", R"({"type": "AnimatorController",
            "parameters": [{"name": "Push", "kind": "Trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
        // The boarding step behind the van: a trigger 2 units wide across x at z = 0, crossed along +z.
        content.Write("templates/Van", std::string(R"({"type": "Template", "root": {"name": "Van", "id": 1,
            "components": [
              {"type": "BoxCollider", "IsTrigger": true, "Center": [0, 0.5, 0], "Size": [2, 1, 0.4]},
              {"type": "ParkourObstacleVan", "forwardTransform": 1, "selfAnimator": 2, "pushDelay": 0.5,
               "doClimb": false, "ClimbData": )") +
                                           CLIMB_DATA + R"(}],
            "children": [{"name": "Body", "id": 2, "position": [0, 0, 2],
              "components": [{"type": "Animator", "Controller": "anim/Van"}]}]}})");
        // Loading has to follow both writes, since the template names the controller. In the
        // template, forwardTransform and selfAnimator refer to objects by id: 1 is the root and 2
        // the Body that carries the Animator.
        Engine::SceneObject& instance =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Van"));
        van = instance.GetComponent<ParkourObstacleVan>();
        // The Animator sits on the child Body, not on the root beside the obstacle, hence the
        // search through children.
        animator = instance.GetComponentInChildren<Engine::Animator>();
        // What the bandits' truck does with each passenger: it hides it.
        van->OnClimbCompleted.Subscribe(this, [this](Engine::SceneObject& climber) {
            ++completions;
            climber.SetActive(false);
        });
        ASSERT_TRUE(Errors().empty()) << Errors().front();
    }

    /// A walker south of the van's step, heading for it; every end of one of its lives is counted.
    UnitObject& Boarder() {
        // The step's near face is at z = -0.2, so the unit starts outside the trigger and has to
        // walk in.
        UnitObject& unit = Spawn(Vector3(0, 0, -1));
        // Only a change to not alive adds to the count; a unit coming to life adds 0.
        unit.OnChangeAlive().Subscribe(
            this, [this](const InGameObjectIdProxy&, bool alive) { poolReturns += alive ? 0 : 1; });
        Steer(unit, Vector3::Forward());
        return unit;
    }

    ParkourObstacleVan* van = nullptr;
    Engine::Animator* animator = nullptr;
    int completions = 0;
    int poolReturns = 0;
};

TEST_F(ParkourObstacleVanTest, ABanditThatBoardsVanishesIntoThePoolAndTheVanPushesAfterItsDelay) {
    UnitObject& unit = Boarder();
    ASSERT_TRUE(StepUntilClimbing(unit, 60));
    Step(20);  // 0.33 s of the 0.5 s delay
    EXPECT_FALSE(animator->GetBool("Push"));
    // 20 + 12 = 32 frames is about 0.53 s, just past the delay of 0.5 s, or 30 frames.
    Step(12);
    EXPECT_TRUE(animator->GetBool("Push"));

    // Waits for completion itself, because the handler that hides the climber is what ends its
    // life here.
    for (int frame = 0; frame < 120 && completions == 0; ++frame) {
        Step();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(poolReturns, 1);
    EXPECT_FALSE(unit.IsAlive());
    // The pool hands the same walker out again: it was taken back.
    EXPECT_EQ(pool->Pop(walker), &unit.GetObject());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Death ends the climb, and completing the climb hides the unit, so two routes lead back to the
// pool. Both counts must stay at one, right after the kill and 60 frames later.
TEST_F(ParkourObstacleVanTest, ABanditKilledOnTheVanGoesBackToThePoolOnce) {
    UnitObject& unit = Boarder();
    ASSERT_TRUE(StepUntilClimbing(unit, 60));
    Step(5);

    unit.Kill(InGameObjectIdProxy());

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(poolReturns, 1);
    Step(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(poolReturns, 1);
    EXPECT_FALSE(van->IsIgnored(unit.GetObject()));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ParkourObstacleVanTest, ThePlayerNeverBoardsTheVan) {
    UnitObject& unit = Boarder();
    // The unit must become the player before the first step, so that its first contact with the
    // trigger already finds it to be one.
    InGameContext::Current->UserUnitController->SetTarget(unit.CurrentUnitProxy());

    EXPECT_FALSE(StepUntilClimbing(unit, 90));
    EXPECT_TRUE(van->IsIgnored(unit.GetObject()));
    // Still ignored once it is no longer the player.
    InGameContext::Current->UserUnitController->SetTarget({});
    // Turns the unit back toward the step as an ordinary walker, so only the remembered ignore can
    // keep it from boarding.
    Steer(unit, -Vector3::Forward());
    EXPECT_FALSE(StepUntilClimbing(unit, 90));
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
