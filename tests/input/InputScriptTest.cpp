/*
 * Checks how an input script is read from JSON and played into the input state. Parsing gives
 * either a script or nothing, and problems are reported as log lines, which the tests count and
 * compare. Playback is driven by hand: a test applies the script up to a chosen time, begins a
 * frame, and then looks at touches and keys. Input, screen size and log are shared state, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace Engine {
namespace {

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1000, 500);
        // The tests provoke errors on purpose, so the lines are captured for checking and kept off
        // the terminal.
        Log::SetEchoToStderr(false);
        Log::ClearCapture();
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(1280, 720);
        Log::ClearCapture();
        Log::SetEchoToStderr(true);
    }

    // Events due by `time` go in before the frame begins, so they count as that frame's input in
    // the checks that follow. Times must not go backwards from call to call.
    static void Frame(InputScript& script, double time) {
        script.Apply(time);
        Input::BeginFrame();
    }
};

// The up is listed before the move on purpose: playback goes by time, not file order.
constexpr const char* DRAG = R"([
    {"time": 1, "kind": "down", "id": 3, "x": 0.1, "y": 0.2},
    {"time": 3, "kind": "up",   "id": 3, "x": 0.9, "y": 0.2},
    {"time": 2, "kind": "move", "id": 3, "x": 0.5, "y": 0.6}
])";

TEST_F(InputScriptTest, DragGlidesBetweenItsEventsInPixelsFromTheBottomLeft) {
    std::optional<InputScript> script = InputScript::Parse(DRAG, "drag.json");
    ASSERT_TRUE(script.has_value());
    ASSERT_TRUE(Log::Captured().empty());

    struct Row {
        double time;
        int count;
        // Phase and position are not checked in rows without a touch.
        TouchPhase phase;
        float x, y;
        bool finished;
    };
    // Positions are fractions from the top left on a 1000 x 500 screen, so y 0.2 becomes (1 - 0.2)
    // * 500 = 400. Time 1.5 is halfway between the first two points, giving (0.3, 0.4), or pixels
    // (300, 300). Time 2.25 is a quarter of the way from the move to the up, giving (0.6, 0.5), or
    // (600, 250). The second row at 1.5 brings no movement, so the touch turns stationary.
    const std::vector<Row> rows = {
        {0.5, 0, TouchPhase::Began, 0, 0, false},     {1.0, 1, TouchPhase::Began, 100, 400, false},
        {1.5, 1, TouchPhase::Moved, 300, 300, false}, {1.5, 1, TouchPhase::Stationary, 300, 300, false},
        {2.0, 1, TouchPhase::Moved, 500, 200, false}, {2.25, 1, TouchPhase::Moved, 600, 250, false},
        {3.0, 1, TouchPhase::Ended, 900, 400, true},  {3.5, 0, TouchPhase::Began, 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("time " + std::to_string(row.time));
        Frame(*script, row.time);
        // The script is finished in the same frame that shows the last up, not one later.
        EXPECT_EQ(script->Finished(), row.finished);
        // Must stop the test on a mismatch, as the touch at index 0 is read next.
        ASSERT_EQ(Input::TouchCount(), row.count);
        if (row.count == 0) {
            continue;
        }
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 3);
        EXPECT_EQ(touch.phase, row.phase);
        EXPECT_NEAR(touch.position.x, row.x, 1e-3f);
        EXPECT_NEAR(touch.position.y, row.y, 1e-3f);
    }
}

TEST_F(InputScriptTest, KeyEventsPressAndReleaseKeys) {
    std::optional<InputScript> script = InputScript::Parse(R"([
        {"time": 1, "kind": "key-down", "key": "space"},
        {"time": 2, "kind": "key-up", "key": "space"},
        {"time": 2, "kind": "key-down", "key": "f3"},
        {"time": 2, "kind": "key-up", "key": "f3"}
    ])",
                                                           "keys.json");
    ASSERT_TRUE(script.has_value());

    Frame(*script, 0.9);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame(*script, 1.0);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frame(*script, 1.5);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Frame(*script, 2.0);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // F3 goes down and up at the same time in the script. The press shows in this frame and the
    // release is held back to the next, at 2.1, so that a game checking once a frame sees both.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F3));
    Frame(*script, 2.1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F3));
    EXPECT_TRUE(script->Finished());
}

TEST_F(InputScriptTest, UnreadableInputGivesOneErrorNamingTheFile) {
    // Two texts that do not parse, then two that are valid JSON but not a list of events.
    const std::vector<std::string> inputs = {"", "[{\"time\": 1,", R"({"time": 1, "kind": "down"})", "42"};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        Log::ClearCapture();
        EXPECT_FALSE(InputScript::Parse(input, "bad.json").has_value());
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_NE(Log::Captured()[0].find("bad.json"), std::string::npos);
    }
}

TEST_F(InputScriptTest, BadEventGivesOneErrorAndIsSkipped) {
    struct Case {
        std::string event;
        std::string problem;  // the line, after the file's name
    };
    // Events are counted from 0 and a good one is put in front, so the bad one is event 1. The id
    // 4294967296 is 2 to the power of 32, one past what 32 bits can hold, and gets the same
    // message as a fraction.
    const std::vector<Case> cases = {
        {R"({"time": 1, "kind": "jump"})",
         "event 1.kind: unknown value \"jump\", expected one of down, move, up"},
        {R"({"kind": "down", "id": 0, "x": 0.5, "y": 0.5})", "event 1.time: missing"},
        {R"({"time": "soon", "kind": "down", "id": 0, "x": 0.5, "y": 0.5})",
         "event 1.time: expected a number"},
        {R"({"time": 1, "kind": "down", "id": 0, "x": 0.5})", "event 1.y: missing"},
        {R"({"time": 1, "kind": "down", "id": 0.5, "x": 0.5, "y": 0.5})",
         "event 1.id: expected a whole number"},
        {R"({"time": 1, "kind": "down", "id": 4294967296, "x": 0.5, "y": 0.5})",
         "event 1.id: expected a whole number"},
        {R"({"time": 1, "kind": "key-down", "key": "hyper"})",
         "event 1.key: names the unknown key \"hyper\""},
        {R"({"time": 1, "kind": "move", "id": 9, "x": 0.5, "y": 0.5})",
         "event 1.id: names finger 9 that is not down"},
        {R"("down")", "event 1: expected an object, found a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The row before pressed A and never released it; left held, it could hide this row's
        // press.
        Input::Reset();
        Log::ClearCapture();
        const std::string json = R"([{"time": 0, "kind": "key-down", "key": "a"}, )" + c.event + "]";
        std::optional<InputScript> script = InputScript::Parse(json, "events.json");
        ASSERT_TRUE(script.has_value());
        ASSERT_EQ(Log::Captured().size(), 1u);
        const std::string& line = Log::Captured()[0];
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. A row may therefore give just the beginning of the problem, and the ending is
        // checked on its own.
        EXPECT_EQ(line.rfind("[Data] events.json: " + c.problem, 0), 0u) << line;
        EXPECT_TRUE(line.ends_with("; the event is skipped")) << line;

        // The good event still plays and the bad one does nothing.
        Frame(*script, 5.0);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
        // The skipped events with a finger were due at 1, well before this frame's time of 5, so
        // one that slipped through would show as a touch.
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_TRUE(script->Finished());
    }
}

TEST_F(InputScriptTest, FingersPastWhatAScreenReportsAreIgnoredWithOneLine) {
    // 20,000 fingers down at once, lifted a second later: the cost stays with the ten a screen holds.
    std::string json = "[";
    for (int id = 0; id < 20'000; ++id) {
        json += R"({"time": 1, "kind": "down", "id": )" + std::to_string(id) + R"(, "x": 0.5, "y": 0.5},)";
        json += R"({"time": 2, "kind": "up", "id": )" + std::to_string(id) + "},";
    }
    // Finger 50 was among those ignored at time 1. Its up at time 2 must free the id even though
    // it was never held.
    json += R"({"time": 3, "kind": "down", "id": 50, "x": 0.1, "y": 0.1}])";
    std::optional<InputScript> script = InputScript::Parse(json, "crowd.json");
    ASSERT_TRUE(script.has_value());
    ASSERT_EQ(Log::Captured().size(), 1u);
    // Ten of the 20,000 fingers are held, which leaves 19,990. Each finger writes two events, so
    // the first one refused, id 10, goes down at event 2 * 10 = 20.
    EXPECT_EQ(Log::Captured()[0],
              "crowd.json: 19990 fingers put down while 10 were held are ignored, the first at event 20");

    struct Row {
        double time;
        int count;
        TouchPhase phase;
    };
    for (const Row& row :
         {Row{1.0, 10, TouchPhase::Began}, Row{1.5, 10, TouchPhase::Stationary},
          Row{2.0, 10, TouchPhase::Ended}, Row{2.5, 0, TouchPhase::Began}, Row{3.0, 1, TouchPhase::Began}}) {
        SCOPED_TRACE("time " + std::to_string(row.time));
        Frame(*script, row.time);
        ASSERT_EQ(Input::TouchCount(), row.count);
        if (row.count > 0) {
            // Looks at the last touch in the list, so the phase is shown to reach the end of the
            // ten and not just the first.
            EXPECT_EQ(Input::GetTouch(row.count - 1).phase, row.phase);
        }
    }
    EXPECT_EQ(Input::GetTouch(0).fingerId, 50) << "an id once ignored can go down again after its up";
    EXPECT_TRUE(script->Finished());
    // The count is unchanged after playing, so the ignored fingers are reported once at parsing
    // and not again at playback.
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(InputScriptTest, AFileLargerThanTheLimitIsNotPlayed) {
    // The process id keeps test runs going on at the same time from writing to one file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("townhold-big-input-" + std::to_string(::getpid()) + ".json");
    {
        // Valid JSON (an empty array with blanks), one byte past the limit.
        std::ofstream out(path, std::ios::binary);
        // The brackets add two bytes to MAX_FILE_BYTES - 1 blanks, which makes MAX_FILE_BYTES + 1.
        // As the content would parse, size is the one reason to refuse it.
        out << '[' << std::string(InputScript::MAX_FILE_BYTES - 1, ' ') << ']';
    }
    EXPECT_FALSE(InputScript::LoadFile(path).has_value());
    // Removed before the checks so that a failed one does not leave a file of this size behind.
    std::filesystem::remove(path);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0], path.string() + ": the input file is larger than 32 MB, it is not played");
}

TEST_F(InputScriptTest, LoadFileReadsAFileAndReportsAMissingOne) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("townhold-input-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(path);
        // The stream closes at the end of this block, which writes the text out before the file is
        // loaded.
        out << DRAG;
    }
    std::optional<InputScript> script = InputScript::LoadFile(path);
    // Also sets up the second half of the test, where the same path is loaded again and must be
    // reported as missing.
    std::filesystem::remove(path);
    ASSERT_TRUE(script.has_value());
    EXPECT_TRUE(Log::Captured().empty());

    EXPECT_FALSE(InputScript::LoadFile(path).has_value());
    ASSERT_EQ(Log::Captured().size(), 1u);
    // Asks for the file's name in the line and leaves the wording of the message free.
    EXPECT_NE(Log::Captured()[0].find(path.filename().string()), std::string::npos);
}

}  // namespace
}  // namespace Engine
