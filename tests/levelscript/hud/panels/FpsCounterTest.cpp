/*
 * Exercises the frame rate counter: the rounding and the text as plain functions, then the
 * component itself, which is stepped frame by frame until it refreshes the text beside it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levelscript/hud/panels/FpsCounter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/graphics/Text.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Shared::FpsCounter;

TEST(FpsCounterRounding, HalvesGoToTheEvenRate) {
    struct Case {
        double elapsed;
        int frames;
        int rate;
    };
    // A zero elapsed time gives a rate of 0 instead of a division by zero.
    const std::vector<Case> cases = {
        {0.5, 30, 60},  {0.5, 29, 58}, {1.0, 59, 59}, {2.0, 121, 60},  // 60.5 -> 60
        {2.0, 123, 62},                                                // 61.5 -> 62
        {0.4, 1, 2},                                                   // 2.5 -> 2
        {0.4, 3, 8},                                                   // 7.5 -> 8
        {1.0, 0, 0},    {0.0, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FpsCounter::RoundedFrameRate(c.elapsed, c.frames), c.rate)
            << c.frames << " frames in " << c.elapsed << " s";
    }
}

TEST(FpsCounterRounding, FormatReplacesEveryPlaceholder) {
    EXPECT_EQ(FpsCounter::Format("{0} FPS", 60), "60 FPS");
    EXPECT_EQ(FpsCounter::Format("{0}/{0}", 7), "7/7");
    EXPECT_EQ(FpsCounter::Format("no number", 7), "no number");
}

class FpsCounterTest : public TestWorld {};

TEST_F(FpsCounterTest, RefreshesOncePerPeriodOnRealTime) {
    Engine::SceneObject& object = Make("Fps");
    auto& text = object.AddComponent<Engine::Text>();
    object.AddComponent<FpsCounter>();
    // This frame's 0.1 s is not part of the measured time, although the frame itself is counted.
    Step(1, 0.1);  // the counter starts
    Step(4, 0.1);  // 0.4 s: not yet
    EXPECT_EQ(text.GetText(), "");
    // Stopped just before the frame that completes the period, so the refresh can only come from
    // real time.
    Engine::Time::SetTimeScale(0);
    Step(1, 0.1);  // 0.5 s since the start; the frame of the start counts too: 6 frames
    // Six frames in 0.5 s make 12; without the starting frame it would be 5 / 0.5 = 10.
    EXPECT_EQ(text.GetText(), "12 FPS");
    Engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace Testing
