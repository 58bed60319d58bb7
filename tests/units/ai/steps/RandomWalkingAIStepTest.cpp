/*
 * Drives a randomly walking AI step by hand and checks its rhythm, its directions and what it
 * hands to the unit's input. Build enters the step, Wait moves game time on and Update lets the
 * step react, so a phase change is noticed at an update, not at the moment it falls due. The
 * second test follows the direction into the input provider and through Exit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StepTestWorld.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "units/ai/steps/RandomWalkingAIStep.h"

namespace {

using MainProject::SimpleAI::RandomWalkingAIStep;
using MainProject::SimpleAI::RandomWalkingAIStepConfig;
using Phase = RandomWalkingAIStep::MovementState;

class RandomWalkingAIStepTest : public Testing::StepTestWorld {};

TEST_F(RandomWalkingAIStepTest, AlternatesWalksAndStopsOfTheirLengthsOverSeeds) {
    constexpr float THINK = 0.3f;
    RandomWalkingAIStepConfig asset;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Engine::Random::SetSeed(seed);
        auto step = Build<RandomWalkingAIStep>(asset);
        Phase phase = step->LastState();
        ASSERT_EQ(phase, Phase::Moving);
        float phaseStart = Engine::Time::GameTime();
        int changes = 0;
        // Sixty thinks of 0.3 s cover 18 s. With its late end a walk takes at most 4.6 s and a
        // stop 2.6 s, so two full pairs, which make four changes, fit into 14.4 s.
        for (int tick = 0; tick < 60; ++tick) {
            Wait(THINK);
            step->Update();
            const Engine::Vector3 direction = step->MoveDirection();
            EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-5f);
            EXPECT_EQ(direction.y, 0.0f);
            const float degrees = std::atan2(direction.z, direction.x) * 180.0f / 3.14159265f;
            EXPECT_NEAR(degrees, std::round(degrees), 1e-3f) << "whole degrees";
            if (step->LastState() == phase) {
                continue;
            }
            const float length = Engine::Time::GameTime() - phaseStart;
            if (phase == Phase::Moving) {
                EXPECT_GE(length, 2.2f - 1e-3f);
                EXPECT_LE(length, 4.3f + THINK + 1e-3f) << "ends come at most one think late";
            } else {
                EXPECT_GE(length, 1.2f - 1e-3f);
                EXPECT_LE(length, 2.3f + THINK + 1e-3f);
            }
            phase = step->LastState();
            phaseStart = Engine::Time::GameTime();
            ++changes;
        }
        EXPECT_GE(changes, 4);
    }
}

TEST_F(RandomWalkingAIStepTest, WalksOnlyInTheWalkingPhaseAndStandsAfterExit) {
    RandomWalkingAIStepConfig asset;
    auto step = Build<RandomWalkingAIStep>(asset);
    EXPECT_FALSE(input->CurrentMoveDirection().has_value()) << "the direction applies from the next update";
    Wait(0.3f);
    step->Update();
    ASSERT_TRUE(input->CurrentMoveDirection().has_value());
    EXPECT_EQ(*input->CurrentMoveDirection(), step->MoveDirection());
    while (step->LastState() == Phase::Moving) {
        Wait(0.3f);
        step->Update();
    }
    // The update that ends the walk may still leave a direction set, so one more is given before
    // the input is checked.
    Wait(0.3f);
    step->Update();
    EXPECT_FALSE(input->CurrentMoveDirection().has_value()) << "standing sets the empty direction";
    step->Exit();
    // The step was left while standing, so finding it moving here shows that Enter restarts the
    // cycle.
    step->Enter(nullptr);
    EXPECT_EQ(step->LastState(), Phase::Moving) << "entering starts a walk";
    step->Exit();
    EXPECT_FALSE(input->CurrentMoveDirection().has_value());
}

}  // namespace
