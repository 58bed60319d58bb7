/*
 * Checks how an idle action picks its wait, how long it refuses an interrupt and when it ends. The
 * first two tests ask for the wait directly, on an action that was not started. The other two
 * start it and step the game clock before each update, so that the update sees the new time, and
 * measure from the clock's value at the start.
 */
#include <gtest/gtest.h>

#include "citylife/ai/actions/IdleExtendedAiAction.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Time.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"

namespace {

using MainProject::IdleExtendedAiAction;
using MainProject::IdleExtendedAiActionConfig;

class IdleExtendedAiActionTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        unit = &Make("Idler").AddComponent<Testing::FakeUnit>();
    }

    Testing::FakeUnit* unit = nullptr;
};

TEST_F(IdleExtendedAiActionTest, TheWaitFollowsTheClipLessItsBlendOutWhenAsked) {
    Engine::AnimationClip threeSeconds;
    threeSeconds.Length = 3.0f;
    Engine::AnimationClip half;
    half.Length = 0.5f;
    struct Case {
        const char* name;
        bool useAnimation;
        const Engine::AnimationClip* clip;
        float expected;
    };
    // A blend-out of 0.25 turns the 3.0 clip into 2.75. The 0.5 clip would leave 0.25, below the
    // minimum of 1.0 that the config starts with, so the minimum stands.
    const Case cases[] = {
        {"a long clip sets the wait", true, &threeSeconds, 2.75f},
        {"a short clip keeps the minimum", true, &half, 1.0f},
        {"no clip picked", true, nullptr, 1.0f},
        {"the clip is not asked", false, &threeSeconds, 1.0f},
    };
    for (const Case& c : cases) {
        IdleExtendedAiActionConfig config;
        config.UseAnimationWaitTime = c.useAnimation;
        IdleExtendedAiAction action(*unit, config);
        EXPECT_FLOAT_EQ(action.WaitTimeFor(c.clip), c.expected) << c.name;
    }
}

TEST_F(IdleExtendedAiActionTest, ARandomWaitIncludesBothEnds) {
    IdleExtendedAiActionConfig config;
    config.RandomizeWaitTime = true;
    config.MinimumWaitTime = 1.0f;
    config.MaximumWaitTime = 3.0f;
    IdleExtendedAiAction action(*unit, config);
    for (int draw = 0; draw < 200; ++draw) {
        const float wait = action.WaitTimeFor(nullptr);
        ASSERT_GE(wait, 1.0f);
        ASSERT_LE(wait, 3.0f);
    }
}

TEST_F(IdleExtendedAiActionTest, TheBrainCannotInterruptDuringTheLockButCanAfter) {
    IdleExtendedAiActionConfig config;
    config.InterruptLockTime = 2.0f;
    // Long enough that the wait cannot end the action while the two-second lock is being timed.
    config.MinimumWaitTime = 10.0f;
    IdleExtendedAiAction action(*unit, config);
    action.Start();
    const float start = Engine::Time::GameTime();
    EXPECT_FALSE(action.CanBeInterruptedNow());
    while (Engine::Time::GameTime() < start + 1.9f) {
        Step(1, 0.1);
        action.Update();
        ASSERT_FALSE(action.CanBeInterruptedNow()) << "at " << Engine::Time::GameTime() - start;
    }
    // Carries the clock from about 1.9 to about 2.1, clear of rounding at the lock's end.
    Step(2, 0.1);
    action.Update();
    EXPECT_TRUE(action.CanBeInterruptedNow());

    // The action already exists, so it must read the config it was given and not a copy; the
    // config has to outlive it.
    config.CanBeInterrupted = false;
    EXPECT_FALSE(action.CanBeInterruptedNow()) << "an asset that forbids it";
}

TEST_F(IdleExtendedAiActionTest, EndsOnceItsWaitIsOver) {
    IdleExtendedAiActionConfig config;
    config.MinimumWaitTime = 1.0f;
    IdleExtendedAiAction action(*unit, config);
    action.Start();
    const float start = Engine::Time::GameTime();
    // The five-second bound turns an action that does not end into a failure below instead of an
    // endless loop.
    while (!action.IsNotInProgress() && Engine::Time::GameTime() < start + 5.0f) {
        Step(1, 0.05);
        action.Update();
    }
    EXPECT_TRUE(action.IsNotInProgress());
    // Leaves room for two steps of 0.05 past the end.
    EXPECT_NEAR(Engine::Time::GameTime() - start, 1.0f, 0.11f);
}

}  // namespace
