/*
 * Feeds raw finger, key and mouse events into Input and checks the state that game code polls,
 * then checks key names and the debug option store. Events arrive between frames;
 * Input::BeginFrame turns them into the state of the new frame, and the getters answer from it
 * until the next BeginFrame. A test therefore feeds, begins a frame and reads, in that order.
 * Input, DebugOptions and the log capture are global, so the touch and key fixtures reset Input
 * around each test, while the option and log tests clear their own state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/DebugOptions.h"
#include "platform/input/Input.h"

namespace Engine {
namespace {

// A finger left down by one test would still count in the next, so Input is reset both before and
// after.
class InputTouch : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// The rows are one continuous story about finger 7 and depend on their order: each delta is
// measured from the position in the row before. Going from (15, 20) to (25, 40), for example,
// gives (10, 20).
TEST_F(InputTouch, OneFingerGoesThroughItsPhasesFrameByFrame) {
    struct Frame {
        std::function<void()> events;  // raw events before the frame starts
        int count;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const std::vector<Frame> frames = {
        {[] {
             // A move that arrives before the finger's first frame shifts where the touch begins,
             // but gives no delta, since there is no earlier frame to measure from.
             Input::FingerDown(7, {10, 20});
             Input::FingerMove(7, {15, 20});
         },
         1,
         TouchPhase::Began,
         {15, 20},
         {0, 0}},
        {[] {}, 1, TouchPhase::Stationary, {15, 20}, {0, 0}},
        {[] {
             Input::FingerMove(7, {25, 40});
         },
         1,
         TouchPhase::Moved,
         {25, 40},
         {10, 20}},
        {[] {
             // Several moves in one frame count as one: (25, 40) to (35, 45) gives (10, 5), and
             // the stop at (30, 40) leaves no trace.
             Input::FingerMove(7, {30, 40});
             Input::FingerMove(7, {35, 45});
         },
         1,
         TouchPhase::Moved,
         {35, 45},
         {10, 5}},
        {[] {
             // A move event to the place where the finger already is does not make it Moved; the
             // phase follows the change in position, not the arrival of an event.
             Input::FingerMove(7, {35, 45});
         },
         1,
         TouchPhase::Stationary,
         {35, 45},
         {0, 0}},
        {[] {
             // The move just before the lift is not lost: the Ended touch carries the new position
             // and its delta, 40 - 35 = 5.
             Input::FingerMove(7, {40, 45});
             Input::FingerUp(7);
         },
         1,
         TouchPhase::Ended,
         {40, 45},
         {5, 0}},
        {[] {}, 0, TouchPhase::Began, {}, {}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Frame& frame = frames[i];
        frame.events();
        Input::BeginFrame();
        ASSERT_EQ(Input::TouchCount(), frame.count);
        // The last row expects no touch, so its phase and vectors are only fillers.
        if (frame.count == 0) {
            continue;
        }
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 7);
        EXPECT_EQ(touch.phase, frame.phase);
        EXPECT_FLOAT_EQ(touch.position.x, frame.position.x);
        EXPECT_FLOAT_EQ(touch.position.y, frame.position.y);
        EXPECT_FLOAT_EQ(touch.deltaPosition.x, frame.delta.x);
        EXPECT_FLOAT_EQ(touch.deltaPosition.y, frame.delta.y);
    }
}

// A down and an up that both arrive before one BeginFrame are spread over two frames, so code that
// polls once a frame still sees the tap begin. The Ended frame keeps the position of the down.
TEST_F(InputTouch, TapBetweenTwoFramesShowsBeganThenEnded) {
    Input::FingerDown(1, {50, 60});
    Input::FingerUp(1);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 50.0f);

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTouch, DownsPastWhatAScreenReportsAreIgnoredWithOneLine) {
    Log::SetEchoToStderr(false);
    // The test counts captured lines from zero, so anything logged earlier has to go first.
    Log::ClearCapture();
    for (int id = 0; id < 1000; ++id) {
        Input::FingerDown(id, {1, 1});
    }
    Input::BeginFrame();
    // Ids 0 to 9 are kept in order of arrival; the other 990 downs are dropped and together give a
    // single log line.
    EXPECT_EQ(Input::TouchCount(), 10);
    EXPECT_EQ(Input::GetTouch(9).fingerId, 9);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0],
              "[Input] More than 10 fingers down at once; further fingers are ignored until one lifts");

    // Once one lifts, the next finger counts again, and a later crowd is reported again.
    Input::FingerUp(0);
    Input::BeginFrame();
    // With finger 0 gone, ids 1 to 9 move to indices 0 to 8 and 500 takes index 9. Finger 501 is
    // the eleventh again, so it is dropped and causes the second log line.
    Input::FingerDown(500, {2, 2});
    Input::FingerDown(501, {2, 2});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 10);
    EXPECT_EQ(Input::GetTouch(9).fingerId, 500);
    EXPECT_EQ(Log::Captured().size(), 2u);
    Log::ClearCapture();
    Log::SetEchoToStderr(true);
}

// Indices follow the order in which fingers went down, not their ids: 4 came before 2 and so gets
// index 0.
TEST_F(InputTouch, LiftingTheFirstFingerMakesTheOtherIndexZero) {
    Input::FingerDown(4, {1, 1});
    Input::FingerDown(2, {9, 9});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

    Input::FingerUp(4);
    Input::BeginFrame();
    // The lifted finger keeps index 0 during its Ended frame; the other one moves up only in the
    // frame after.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    // The same id going down again is a new finger, behind the one still down.
    Input::FingerDown(4, {5, 5});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // An index past the last touch gives the finger id of a default Touch.
    EXPECT_EQ(Input::GetTouch(2).fingerId, Touch{}.fingerId);
}

class InputKeys : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// Lets a key and a mouse button run through the same tables. `feed` takes true for a press and
// false for a release; the other three read the state during a frame.
struct SwitchCase {
    const char* name;
    std::function<void(bool)> feed;
    std::function<bool()> held, down, up;
};

std::vector<SwitchCase> Switches() {
    return {
        {"key", [](bool d) { d ? Input::KeyDown(KeyCode::Space) : Input::KeyUp(KeyCode::Space); },
         [] { return Input::GetKey(KeyCode::Space); }, [] { return Input::GetKeyDown(KeyCode::Space); },
         [] { return Input::GetKeyUp(KeyCode::Space); }},
        {"mouse button", [](bool d) { Input::MouseButton(1, d); }, [] { return Input::GetMouseButton(1); },
         [] { return Input::GetMouseButtonDown(1); }, [] { return Input::GetMouseButtonUp(1); }},
    };
}

// Each row: what is fed before the frame, then held/down/up/any as read during it.
struct SwitchFrame {
    // Events in order of arrival; an empty list is a frame in which nothing happens.
    std::vector<bool> feed;
    bool held, down, up;
};

// Resets Input itself, because the tests play several switches in one body and the fixture's SetUp
// runs only once for all of them.
void PlaySwitchFrames(const SwitchCase& sw, const std::vector<SwitchFrame>& frames) {
    Input::Reset();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(std::string(sw.name) + " frame " + std::to_string(i));
        for (bool d : frames[i].feed) {
            sw.feed(d);
        }
        Input::BeginFrame();
        EXPECT_EQ(sw.held(), frames[i].held);
        EXPECT_EQ(sw.down(), frames[i].down);
        EXPECT_EQ(sw.up(), frames[i].up);
        // Needs no column of its own: only one switch is fed, so the any-key flag has to match
        // that switch's down flag, including false while it is merely held.
        EXPECT_EQ(Input::AnyKeyDown(), frames[i].down);
    }
}

TEST_F(InputKeys, DownAndUpFlagsLastExactlyOneFrame) {
    for (const SwitchCase& sw : Switches()) {
        PlaySwitchFrames(sw, {
                                 {{true}, true, true, false},
                                 {{}, true, false, false},
                                 {{false}, false, false, true},
                                 {{}, false, false, false},
                             });
    }
}

// The press frame reads as held although the release has already arrived; the up flag follows one
// frame later, without any new event.
TEST_F(InputKeys, PressAndReleaseBetweenFramesSpreadOverTwoFrames) {
    for (const SwitchCase& sw : Switches()) {
        // The repeated down stands for key auto-repeat and must not delay the release.
        PlaySwitchFrames(sw, {
                                 {{true, true, false}, true, true, false},
                                 {{}, false, false, true},
                                 {{}, false, false, false},
                             });
    }
}

// The frame after Reset must show neither a held key nor a release, so a reset is not mistaken for
// letting go.
TEST_F(InputKeys, ResetForgetsHeldKeysAndFingers) {
    Input::KeyDown(KeyCode::A);
    Input::FingerDown(0, {1, 1});
    Input::BeginFrame();
    Input::Reset();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Letters are accepted in either case, "shift" and "ctrl" mean the left-hand keys, and function
// keys run from f1 to f12. A name has to match as a whole, so "f1x" and "ab" give no key.
TEST(InputKeyNames, InputFileNamesMapToKeys) {
    const std::vector<std::pair<std::string, std::optional<KeyCode>>> cases = {
        {"space", KeyCode::Space},
        {"return", KeyCode::Return},
        {"escape", KeyCode::Escape},
        {"a", KeyCode::A},
        {"z", KeyCode::Z},
        {"Q", KeyCode::Q},
        {"0", KeyCode::Alpha0},
        {"9", KeyCode::Alpha9},
        {"f1", KeyCode::F1},
        {"f10", KeyCode::F10},
        {"f12", KeyCode::F12},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"shift", KeyCode::LeftShift},
        {"ctrl", KeyCode::LeftControl},
        {"", std::nullopt},
        {"f0", std::nullopt},
        {"f13", std::nullopt},
        {"f1x", std::nullopt},
        {"enter", std::nullopt},
        {"ab", std::nullopt},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(KeyFromName(name), key) << "name \"" << name << "\"";
    }
}

// A second SetOption replaces the first value, and "gridlines" shows that a stored "grid" does not
// answer for a longer name.
TEST(InputDebugOptions, UnsetOptionsReadTheirDefault) {
    DebugOptions::Clear();
    EXPECT_EQ(DebugOptions::GetOption("grid", 3), 3);
    DebugOptions::SetOption("grid", 1);
    DebugOptions::SetOption("grid", 2);
    EXPECT_EQ(DebugOptions::GetOption("grid", 3), 2);
    EXPECT_EQ(DebugOptions::GetOption("gridlines", 0), 0);
    DebugOptions::Clear();
}

// A bound option is read from and written to `state` through the two callbacks. Its value is an
// index into the listed names, so two names allow 0 and 1, while -1 and 2 leave the state as it
// was.
TEST(InputDebugOptions, BoundOptionsReadAndWriteTheirStateAndTakeOnlyTheirValues) {
    std::optional<int> state;  // no level yet
    DebugOptions::Bind(
        "mode", DebugOptionBinding{
                    {"Always", "OnStartMove"}, [&] { return state; }, [&](int value) { state = value; }});
    EXPECT_EQ(DebugOptions::GetOption("mode", 7), 7) << "nothing to read without a level";
    state = 0;
    DebugOptions::SetOption("mode", 1);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(DebugOptions::GetOption("mode", 7), 1);
    for (const int outside : {-1, 2}) {
        DebugOptions::SetOption("mode", outside);
        EXPECT_EQ(state, 1) << outside;
    }
    DebugOptions::Clear();
    EXPECT_EQ(DebugOptions::GetOption("mode", 7), 1) << "clearing the store keeps bindings";
    // The first binding's callbacks refer to the local `state`, and Clear does not remove
    // bindings. Replacing it here keeps those callbacks from being used after the test has
    // returned.
    DebugOptions::Bind("mode", DebugOptionBinding{{"Only"}, nullptr, nullptr});
}

}  // namespace
}  // namespace Engine
