/*
 * Checks how the fire registry passes heat between flammables, mostly with crates that do no
 * damage and keep their colours. Tests place flammables at chosen distances, step game time and
 * compare the heat gained with a rate of one a second from each burning object in range, a fire's
 * own heat included. The remaining tests cover pausing the spread and how enabling or disabling a
 * component changes the registry. Flammables register as they are enabled, so the order in which a
 * test makes them matters where one pass is examined.
 */
#include <gtest/gtest.h>

#include "units/fire/FireTestWorld.h"

namespace FireTesting {
namespace {

using FlammableControllerTest = FireTestWorld;

// The length of one step. Heat comparisons allow two or three frames' worth of gain, since heat
// grows in steps of this size.
constexpr float FRAME = 1.0f / 60.0f;

// Damage and colouring are switched off, which leaves the heat exchange as the thing under test.
std::string Heat(float heat) {
    return R"({"damage": 0, "colorizeRenderers": false, "heatLevel": )" + std::to_string(heat) + "}";
}

TEST_F(FlammableControllerTest, ALoneFireHeatsItselfByOneASecondUpToTheMaximum) {
    FlammableObject& crate = MakeFlammable("Crate", {}, Heat(50));
    struct Case {
        float seconds;  // since the start
        float heat;
    };
    // From 50, one a second gives 51, 60 and, after 50 seconds, 100. Ten seconds more change
    // nothing, because the maximum holds.
    const Case cases[] = {{1, 51}, {10, 60}, {50, 100}, {60, 100}};
    float elapsed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The table counts seconds from the start, so the step covers just the part not yet
        // played: 1, then 9, 40 and 10.
        StepSeconds(c.seconds - elapsed);
        elapsed = c.seconds;
        EXPECT_NEAR(crate.HeatLevel(), c.heat, 2 * FRAME);
        EXPECT_EQ(crate.FlameState(), FlameState::OnFire);
    }
}

TEST_F(FlammableControllerTest, ABurningNeighbourHeatsWithinItsRangeTheRangeIncluded) {
    struct Case {
        float distance;
        float gainPerSecond;
    };
    // The range is 3: exactly 3 apart still heats, 3.01 does not.
    const Case cases[] = {{2, 1}, {3, 1}, {3.01f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        FlammableObject& burning = MakeFlammable("Burning", {0, 0, 0}, Heat(50));
        FlammableObject& cold = MakeFlammable("Cold", {c.distance, 0, 0}, Heat(10));
        StepSeconds(2);
        EXPECT_NEAR(cold.HeatLevel(), 10 + 2 * c.gainPerSecond, 2 * FRAME);
        EXPECT_NEAR(burning.HeatLevel(), 52, 2 * FRAME);  // a cold neighbour gives nothing back
        Engine::SceneObject::Destroy(burning.GetObject());
        Engine::SceneObject::Destroy(cold.GetObject());
        // The frame after the two destroy calls lets the pair go before the next case places its
        // own at the same spot.
        Step();
    }
}

TEST_F(FlammableControllerTest, ANeighbourCatchesFireAfterTheMissingHeatInSecondsAndFiresAddUp) {
    MakeFlammable("Left", {-2, 0, 0}, Heat(50));
    FlammableObject& middle = MakeFlammable("Middle", {0, 0, 0}, Heat(45));
    // The middle lacks 5 to reach 50 and gains one a second from the left: after 4.9 seconds it is
    // at about 49.9, after 5.1 it is past 50.
    StepSeconds(4.9f);
    EXPECT_EQ(middle.FlameState(), FlameState::Hot);
    StepSeconds(0.2f);
    EXPECT_EQ(middle.FlameState(), FlameState::OnFire);

    // Now the left fire, the middle's own and a second one on the right: three a second.
    MakeFlammable("Right", {2, 0, 0}, Heat(50));
    const float before = middle.HeatLevel();
    StepSeconds(1);
    EXPECT_NEAR(middle.HeatLevel() - before, 3, 3 * FRAME);
}

TEST_F(FlammableControllerTest, AFireLitDuringThePassHeatsLaterFlammablesInTheSamePass) {
    MakeFlammable("Burning", {0, 0, 0}, Heat(50));
    // One frame adds about 0.017, enough to lift 49.999 over 50. The first fire is 5 away from the
    // last object, out of range, so the heat found there must come from the one just lit, 2.5
    // away.
    FlammableObject& catching = MakeFlammable("Catching", {2.5f, 0, 0}, Heat(49.999f));
    FlammableObject& beyond = MakeFlammable("Beyond", {5, 0, 0}, Heat(0));
    Step();
    EXPECT_EQ(catching.FlameState(), FlameState::OnFire);
    EXPECT_NEAR(beyond.HeatLevel(), FRAME, 1e-4f);
}

TEST_F(FlammableControllerTest, PausingFreezesTheSpreadButNotTheBurnDamage) {
    Unit unit = MakeUnit("Unit", {1, 0, 0});
    FlammableObject& burning = MakeFlammable("Burning", {0, 0, 0}, R"({"heatLevel": 60, "damage": 10})");
    FlammableObject& cold = MakeFlammable("Cold", {2, 0, 0}, Heat(10));
    fire->SetPauseFlammableUpdate(true);
    // Damage ticks fall at one and two seconds, 10 each. The extra 0.05 keeps the second tick
    // clear of the end of the run.
    StepSeconds(2.05f);
    EXPECT_FLOAT_EQ(burning.HeatLevel(), 60);
    EXPECT_FLOAT_EQ(cold.HeatLevel(), 10);
    EXPECT_FLOAT_EQ(unit.health->Taken(), 20);

    fire->SetPauseFlammableUpdate(false);
    StepSeconds(1);
    // Paused time is not made up: one second after the pause the gain is one, not three.
    EXPECT_NEAR(cold.HeatLevel(), 11, 2 * FRAME);
}

TEST_F(FlammableControllerTest, OnlyEnabledFlammablesAreRegisteredOnceEachAndKeepTheirHeat) {
    FlammableObject& crate = MakeFlammable("Crate", {}, Heat(30));
    // Enabling has registered the crate already; adding it again must leave one entry.
    fire->AddFlammable(&crate);
    ASSERT_EQ(fire->AllFlammablesCount(), 1);
    EXPECT_EQ(fire->AllFlammables()[0].Get(), &crate);

    crate.SetEnabled(false);
    EXPECT_EQ(fire->AllFlammablesCount(), 0);
    // Removing a flammable that is no longer registered changes nothing.
    fire->RemoveFlammable(&crate);
    EXPECT_EQ(fire->AllFlammablesCount(), 0);
    crate.SetEnabled(true);
    EXPECT_EQ(fire->AllFlammablesCount(), 1);
    EXPECT_FLOAT_EQ(crate.HeatLevel(), 30);
    EXPECT_EQ(crate.FlameState(), FlameState::Hot);
}

}  // namespace
}  // namespace FireTesting
