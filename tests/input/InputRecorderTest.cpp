/*
 * Checks that a recorded run replays to exactly the same world. Mouse and key events go through
 * the input bridge while a recorder is alive, and a small component turns them into a position
 * that shows where the finger was and how game time ran. The engine is then reset and the
 * recorder's JSON is played back without a mouse. The position after each frame and the final
 * world hash must match the first run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Find.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputPlayback.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/runner/RunReport.h"
#include "platform/viewer/InputBridge.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::Input;
using Engine::TouchPhase;

/// Follows the first finger and keeps game time in its depth; a tap on the right half of the screen
/// pauses or resumes the game, and Space lifts it, so the replay has to meet every event in its frame.
class FingerFollower : public Engine::Component {
public:
    void Update() override {
        Engine::Vector3 position = GetTransform().Position();
        if (Input::TouchCount() > 0) {
            const Engine::Touch touch = Input::GetTouch(0);
            position.x = touch.position.x;
            position.y = touch.position.y;
            // The screen is 1280 wide in these tests, so 640 is its middle. The toggle acts on the
            // touch's first frame alone; otherwise a held finger would flip the pause in each
            // frame.
            if (touch.phase == TouchPhase::Began && touch.position.x > 640) {
                Engine::Time::SetTimeScale(Engine::Time::TimeScale() == 0 ? 1.0f : 0.0f);
            }
        }
        if (Input::GetKeyDown(Engine::KeyCode::Space)) {
            // The lift lasts until a finger sets the height again. In the recorded run Space comes
            // after the last touch, so it stays in the path to the end and in the final state.
            position.y += 1000;
        }
        // A pause that began or ended one frame off in the replay would show here even if the
        // finger's path were right.
        position.z = Engine::Time::GameTime();
        GetTransform().SetPosition(position);
    }
};

struct MouseEvent {
    // Counted from 0; the event is fed just before this frame runs.
    int frame;
    Uint32 type;
    int x;
    int y;
};

// Key events become Space, and a type that is neither motion nor key is filled in as the left
// button. The position is not used for keys.
SDL_Event ToSdl(const MouseEvent& event) {
    SDL_Event sdl{};
    sdl.type = event.type;
    if (event.type == SDL_MOUSEMOTION) {
        sdl.motion.x = event.x;
        sdl.motion.y = event.y;
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        sdl.key.keysym.sym = SDLK_SPACE;
        sdl.key.keysym.scancode = SDL_SCANCODE_SPACE;
    } else {
        sdl.button.button = SDL_BUTTON_LEFT;
        sdl.button.x = event.x;
        sdl.button.y = event.y;
    }
    return sdl;
}

class InputRecorderTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        // Time scale is global, and a test that stops during the pause would hand it on to the
        // next.
        Engine::Time::SetTimeScale(1);
        TestWorld::TearDown();
    }

    /// Builds the follower afresh and runs `frames` frames, feeding the mouse events in their frames;
    /// the follower's position after each frame, and the world hash at the end.
    std::vector<Engine::Vector3> Run(int frames, const std::vector<MouseEvent>& mouse, uint64_t& hash) {
        Make("Follower").AddComponent<FingerFollower>();
        std::vector<Engine::Vector3> path;
        size_t next = 0;
        for (int frame = 0; frame < frames; ++frame) {
            // Goes through the list once, so events must be sorted by frame. One listed too late
            // would never match and would hold up those after it.
            for (; next < mouse.size() && mouse[next].frame == frame; ++next) {
                Engine::InputBridge::Feed(ToSdl(mouse[next]));
            }
            Step();
            path.push_back(Engine::Find::ObjectByName("Follower")->GetTransform().Position());
        }
        hash = Engine::RunReport::WorldHash();
        return path;
    }
};

TEST_F(InputRecorderTest, AMouseRunWithAPauseReplaysFromItsRecordingToTheSameWorld) {
    const std::vector<MouseEvent> mouse = {
        {5, SDL_MOUSEBUTTONDOWN, 100, 300},
        {8, SDL_MOUSEMOTION, 140, 320},
        {12, SDL_MOUSEMOTION, 200, 360},
        {25, SDL_MOUSEBUTTONUP, 210, 360},
        {30, SDL_MOUSEBUTTONDOWN, 900, 100},  // pause
        {31, SDL_MOUSEBUTTONUP, 900, 100},
        {40, SDL_MOUSEBUTTONDOWN, 200, 200},  // dragged during the pause
        {45, SDL_MOUSEMOTION, 260, 240},
        {60, SDL_MOUSEMOTION, 300, 250},  // a rest, then a move
        {65, SDL_MOUSEBUTTONUP, 300, 250},
        {70, SDL_MOUSEBUTTONDOWN, 1000, 600},  // resume
        {72, SDL_MOUSEBUTTONUP, 1000, 600},
        {80, SDL_KEYDOWN, 0, 0},
        {82, SDL_KEYUP, 0, 0},
    };
    uint64_t playedHash = 0;
    std::vector<Engine::Vector3> played;
    std::string file;
    {
        // The recorder lives in this block so that it is gone before the replay starts. Its events
        // are taken out as text while it still exists.
        Engine::InputRecorder recorder;
        played = Run(100, mouse, playedHash);
        file = recorder.Events().dump();
        // 100 frames come to about 1.667 s, although the game is paused from frame 30 to frame 70.
        EXPECT_NEAR(recorder.ClockSeconds(), 100.0 / 60, 1e-6) << "the clock runs on during the pause";
    }
    // Frames 35, 40 and 50 all lie within the pause. These two checks make sure the run really has
    // a drag during a pause, without which a matching replay would prove less.
    ASSERT_GT(played[50].x, played[40].x) << "the finger moved the follower during the pause";
    ASSERT_EQ(played[50].z, played[35].z) << "and game time stood still";

    const Engine::Json events = Engine::Json::parse(file);
    std::vector<std::string> kinds;
    for (const Engine::Json& event : events) {
        kinds.push_back(event["kind"].get<std::string>());
    }
    // Moves only in frames the finger moved, each after a rest led by the rest's point.
    const std::vector<std::string> expected = {
        "down", "move", "move",     "move",   "move", "move", "up",  // frames 5, 7-8, 11-12, 24-25
        "down", "up",                                                // the pausing tap
        "down", "move", "move",     "move",   "move", "up",          // the drag during the pause
        "down", "up",   "key-down", "key-up",
    };
    // Playback glides between events, so a rest needs its own closing point. The finger rests from
    // frame 5 and moves in frame 8: a move at 7 repeats the old point and one at 8 gives the new,
    // which keeps frames 6 and 7 still. The button's release at frame 25 is also at a new place,
    // so it adds such a pair too.
    EXPECT_EQ(kinds, expected) << file;

    // The replay needs the same starting state as the recording, with the old follower gone and
    // time running at normal speed.
    ResetEngine();
    Engine::Time::SetTimeScale(1);
    std::optional<Engine::InputScript> script = Engine::InputScript::Parse(file, "recorded.json");
    ASSERT_TRUE(script.has_value());
    uint64_t replayedHash = 0;
    std::vector<Engine::Vector3> replayed;
    {
        Engine::InputPlayback playback(std::move(*script));
        // With no mouse events passed in, the playback is the one source of input.
        replayed = Run(100, {}, replayedHash);
    }
    ASSERT_EQ(replayed.size(), played.size());
    for (size_t frame = 0; frame < played.size(); ++frame) {
        const Engine::Vector3 a = played[frame];
        const Engine::Vector3 b = replayed[frame];
        // Compared without a tolerance, since a replay must follow the same arithmetic. The first
        // differing frame stops the test, as later ones would mostly repeat it.
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z)
            << "frame " << frame << ": played (" << a.x << ", " << a.y << ", " << a.z << "), replayed ("
            << b.x << ", " << b.y << ", " << b.z << ")";
    }
    EXPECT_EQ(replayedHash, playedHash);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Walks the key codes by number and takes each through its name and back. A key whose code falls
// outside the range from Space to LeftControl is not covered here.
TEST(InputRecorderKeys, EveryKeyAnInputFileNamesIsWrittenByThatName) {
    for (int code = static_cast<int>(Engine::KeyCode::Space);
         code <= static_cast<int>(Engine::KeyCode::LeftControl); ++code) {
        const std::string name = Engine::InputRecorder::KeyName(code);
        ASSERT_FALSE(name.empty()) << "key " << code;
        EXPECT_EQ(Engine::KeyFromName(name), static_cast<Engine::KeyCode>(code)) << name;
    }
    // A code that is no key gives an empty name, which is why the loop treats an empty name as a
    // failure.
    EXPECT_EQ(Engine::InputRecorder::KeyName(static_cast<int>(Engine::KeyCode::None)), "");
}

}  // namespace
}  // namespace Testing
