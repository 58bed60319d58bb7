/*
 * Checks the action that backs a stuck car out: how hard it steers on each start and when it
 * counts as finished. One action instance serves a whole test, since the steering depends on how
 * long ago the previous run was. Wait lets game time pass without updating the action, Run updates
 * it every frame, and Restart begins a new run from the origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "citylife/cars/RecordingCar.h"
#include "citylife/cars/ReverseMoveUnstackCarAiAction.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace {

using MainProject::AiActionState;
using MainProject::TransmissionState;

/// A car facing +z at the origin, past the first 10 s of game time.
class ReverseMoveUnstackCarAiActionTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        car = &Make("Car").AddComponent<Testing::RecordingCar>();
        action = config.CreateInstance(*car);
        Wait(12.0f);
    }
    void TearDown() override {
        action.reset();
        TestWorld::TearDown();
    }

    void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void Run(float seconds) {
        // Rounding matters for differences such as 0.35 - 0.3, which should give 3 frames and
        // could otherwise truncate to 2.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            Step();
            action->Update();
        }
    }
    void Restart() {
        action->Reset();
        // Back to the origin before Start, because the cases give their distances from there.
        car->GetTransform().SetPosition({0, 0, 0});
        action->Start();
    }
    const MainProject::ReverseMoveUnstackCarAiAction& Reversing() const {
        return static_cast<const MainProject::ReverseMoveUnstackCarAiAction&>(*action);
    }

    MainProject::ReverseMoveUnstackCarAiActionConfig config;
    std::unique_ptr<MainProject::AiAction> action;
    Testing::RecordingCar* car = nullptr;
};

TEST_F(ReverseMoveUnstackCarAiActionTest, QuickRetriesSteerHarderAndALongPauseStartsOver) {
    struct Case {
        const char* name;
        float pauseBefore;
        float steering;
    };
    // A restart after 5 s adds 0.2 to the steering, and an 11 s pause drops it back to 0.2. The
    // raised value therefore has to survive Reset.
    const Case cases[] = {{"first run", 0.0f, 0.2f},
                          {"5 s later", 5.0f, 0.4f},
                          {"5 s later again", 5.0f, 0.6f},
                          {"11 s later", 11.0f, 0.2f}};
    for (const Case& testCase : cases) {
        Wait(testCase.pauseBefore);
        Restart();
        EXPECT_EQ(car->gear, TransmissionState::Reverse) << testCase.name;
        EXPECT_NEAR(Reversing().SteeringValue(), testCase.steering, 1e-5f) << testCase.name;
        // Backwards (-z) and aside (+x for the left turn, -x for the right one).
        const float side = Reversing().ReverseRight() ? -testCase.steering : testCase.steering;
        // The input is the direction (side, -1) scaled to length 1: steering 0.6 gives a length of
        // 1.166, so the motor is -0.857 and the steer 0.514 to one side or the other.
        const float length = std::sqrt(1.0f + side * side);
        EXPECT_NEAR(car->motor, -1.0f / length, 1e-5f) << testCase.name;
        EXPECT_NEAR(car->steer, side / length, 1e-5f) << testCase.name;
    }
}

TEST_F(ReverseMoveUnstackCarAiActionTest, TheCarBacksOutUntilItIsBothFarAndLongEnoughAway) {
    struct Case {
        const char* name;
        float movedAfter;  ///< seconds into the run when the car is moved
        float distance;
        float checkAt;  ///< seconds into the run
        bool done;
    };
    // Distance and time must both be reached: 3.5 away is too early at 0.35 s but done by 0.7 s,
    // while exactly 3 is not far enough even at 1 s.
    const Case cases[] = {
        {"3.5 away after 0.3 s, at 0.35 s", 0.3f, 3.5f, 0.35f, false},
        {"3.5 away after 0.3 s, at 0.7 s", 0.3f, 3.5f, 0.7f, true},
        {"exactly 3 away, at 1 s", 0.3f, 3.0f, 1.0f, false},
        {"not moved, at 1 s", 0.0f, 0.0f, 1.0f, false},
        {"4 away late, at 1.5 s", 1.0f, 4.0f, 1.5f, true},
    };
    for (const Case& testCase : cases) {
        Restart();
        Run(testCase.movedAfter);
        car->GetTransform().SetPosition({0, 0, -testCase.distance});
        Run(testCase.checkAt - testCase.movedAfter);
        EXPECT_EQ(action->State() == AiActionState::IsCompleted, testCase.done) << testCase.name;
        EXPECT_EQ(car->gear, testCase.done ? TransmissionState::Drive : TransmissionState::Reverse)
            << testCase.name;
        // Long enough for the next case to start as a first run rather than a quick retry.
        Wait(11.0f);
    }
}

}  // namespace
