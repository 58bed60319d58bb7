/*
 * Takes a boss with an axe through its cycle of pursuit, wind-up and strike, and checks when it
 * may enter or leave the step. AbleEnter is called before the first update, then Look runs one
 * update and turns the phase, the walking and the aiming into one string to compare. Phases end by
 * game time, so Wait calls between the looks decide which one is seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StepTestWorld.h"
#include "units/ai/steps/ZombieBossAxeAIStep.h"

namespace {

using MainProject::SimpleAI::ZombieBossAxeAIStep;
using MainProject::SimpleAI::ZombieBossAxeAIStepConfig;
using State = ZombieBossAxeAIStep::AttackState;

class ZombieBossAxeAIStepTest : public Testing::StepTestWorld {
protected:
    void SetUp() override {
        StepTestWorld::SetUp();
        asset.TargetTags = {&prey};
    }
    /// What the boss shows after an update: its phase, whether it walks, whether its weapon aims.
    std::string Look(ZombieBossAxeAIStep& step) {
        // A look is not passive: it runs an update and can move the boss to its next phase.
        step.Update();
        // Indexed by the numeric value of the phase, so the order must match the AttackState
        // enumeration.
        const char* names[] = {"Pursue", "Swing", "Attack"};
        return std::string(names[static_cast<int>(step.State())]) +
               (input->CurrentMoveDirection() ? " walks" : "") + (weapons->CurrentTarget() ? " strikes" : "");
    }
    ZombieBossAxeAIStepConfig asset;
};

TEST_F(ZombieBossAxeAIStepTest, ClosesInWindsUpStrikesAndPursuesAgain) {
    Testing::StepTestUnit& player = Unit("Player", {0, 0, 6}, &prey);
    auto step = Build<ZombieBossAxeAIStep>(asset);
    ASSERT_TRUE(step->AbleEnter());
    EXPECT_EQ(Look(*step), "Pursue walks");
    player.GetTransform().SetPosition({0, 0, 3.9f});
    EXPECT_EQ(Look(*step), "Swing");
    EXPECT_EQ(face->LookTarget(), &player.GetTransform());
    Wait(0.9f);
    EXPECT_EQ(Look(*step), "Swing") << "the strike comes a second after the wind-up";
    // Together with the 0.9 s before, 1.1 s have passed since the wind-up began, just over its one
    // second.
    Wait(0.2f);
    EXPECT_EQ(Look(*step), "Attack strikes");
    EXPECT_TRUE(weapons->CurrentTarget()->Target.Equals(player.CurrentObjectProxy()));
    Wait(0.9f);
    EXPECT_EQ(Look(*step), "Attack strikes");
    Wait(0.2f);
    // The update that ends the strike neither walks nor winds up; the next one judges the distance
    // again.
    EXPECT_EQ(Look(*step), "Pursue");
    EXPECT_EQ(face->LookTarget(), nullptr);
    EXPECT_EQ(Look(*step), "Swing") << "still close: the next wind-up";
}

TEST_F(ZombieBossAxeAIStepTest, LeavesOnlyWhileItsTargetIsOnFootAndResumesItsPhase) {
    Testing::StepTestUnit& player = Unit("Player", {0, 0, 2}, &prey);
    auto step = Build<ZombieBossAxeAIStep>(asset);
    ASSERT_TRUE(step->AbleEnter());
    EXPECT_TRUE(step->AbleExit());
    player.car = reinterpret_cast<MainProject::CarObject*>(&player);  // any car: only its presence counts
    EXPECT_FALSE(step->AbleExit());
    player.car = nullptr;
    EXPECT_EQ(Look(*step), "Swing");
    step->Exit();
    step->Enter(nullptr);
    EXPECT_EQ(step->State(), State::Swing);
}

TEST_F(ZombieBossAxeAIStepTest, StandsWithoutATargetButEndsARunningStrike) {
    Testing::StepTestUnit& player = Unit("Player", {0, 0, 2}, &prey);
    auto step = Build<ZombieBossAxeAIStep>(asset);
    ASSERT_TRUE(step->AbleEnter());
    EXPECT_EQ(Look(*step), "Swing");
    player.available = false;
    player.ResetInObjectsPool();  // gone to the pool: the handle is empty
    Wait(1.5f);
    EXPECT_EQ(Look(*step), "Swing") << "no strike at nobody";
    EXPECT_FALSE(step->AbleEnter());
    EXPECT_TRUE(step->AbleExit());
    player.available = true;
    // The wind-up ran out during the 1.5 s wait, so the strike comes on the first update that has
    // a target again.
    EXPECT_EQ(Look(*step), "Attack strikes");
    player.available = false;
    player.ResetInObjectsPool();
    Wait(1.1f);
    // A strike already begun ends by time alone, even though its target is gone.
    EXPECT_EQ(Look(*step), "Pursue");
    EXPECT_EQ(Look(*step), "Pursue");
}

}  // namespace
