#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputPlayback.h"

namespace Engine {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class InputPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Screen::SetSize(1000, 500);
    }
    void TearDown() override {
        Time::Reset();
        Input::Reset();
        Screen::SetSize(1280, 720);
    }
};

// A panel that pauses the game at 0.5 s and is closed by the scripted tap at 1 s: the tap must land, and
// the touch after it too, however long the pause lasts in game time (forever, here, until the tap).
TEST_F(InputPlaybackTest, ScriptedTapsLandWhileTheGameIsPaused) {
    std::optional<InputScript> script = InputScript::Parse(R"([
        {"time": 1.0, "kind": "down", "id": 0, "x": 0.5, "y": 0.5},
        {"time": 1.1, "kind": "up", "id": 0},
        {"time": 1.5, "kind": "down", "id": 1, "x": 0.2, "y": 0.2}
    ])",
                                                           "pause.json");
    ASSERT_TRUE(script.has_value());
    InputPlayback playback(std::move(*script));

    struct Seen {
        double clock = -1;
        double gameTime = -1;
    };
    Seen tap, closeUp, later;
    bool paused = false;
    for (int frame = 0; frame < 120; ++frame) {
        FrameLoop::RunFrame(FRAME);
        if (!paused && Time::GameTimeExact() >= 0.5) {
            Time::SetTimeScale(0);
            paused = true;
        }
        if (Input::TouchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began) {
            Seen& seen = Input::GetTouch(0).fingerId == 0 ? tap : later;
            seen = {playback.ClockSeconds(), Time::GameTimeExact()};
            if (&seen == &tap) {
                Time::SetTimeScale(1);  // the tap closes the panel
            }
        }
        if (Input::TouchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Ended) {
            closeUp = {playback.ClockSeconds(), Time::GameTimeExact()};
        }
    }
    EXPECT_NEAR(tap.clock, 1.0, FRAME);
    EXPECT_LT(tap.gameTime, 0.6);  // the game stood still in between
    EXPECT_NEAR(closeUp.clock, 1.1, FRAME);
    EXPECT_NEAR(later.clock, 1.5, FRAME);
    EXPECT_TRUE(playback.Finished());
}

TEST_F(InputPlaybackTest, UnpausedClockIsGameTimeToTheBit) {
    std::optional<InputScript> script = InputScript::Parse("[]", "empty.json");
    ASSERT_TRUE(script.has_value());
    InputPlayback playback(std::move(*script));
    // Frames of uneven length, one longer than the game's largest step.
    const std::vector<double> frames = {FRAME, 0.007, 0.5, FRAME, 0.0333, 0.0};
    for (const double seconds : frames) {
        FrameLoop::RunFrame(seconds);
        EXPECT_EQ(playback.ClockSeconds(), Time::GameTimeExact()) << "after a frame of " << seconds << " s";
    }
}

TEST_F(InputPlaybackTest, StopsFeedingOnceGone) {
    std::optional<InputScript> script =
        InputScript::Parse(R"([{"time": 0.1, "kind": "down", "id": 0, "x": 0.5, "y": 0.5}])", "late.json");
    ASSERT_TRUE(script.has_value());
    { InputPlayback playback(std::move(*script)); }
    for (int frame = 0; frame < 20; ++frame) {
        FrameLoop::RunFrame(FRAME);
    }
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace Engine
