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
        Log::SetEchoToStderr(false);
        Log::ClearCapture();
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(1280, 720);
        Log::ClearCapture();
        Log::SetEchoToStderr(true);
    }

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
        TouchPhase phase;
        float x, y;
        bool finished;
    };
    const std::vector<Row> rows = {
        {0.5, 0, TouchPhase::Began, 0, 0, false},     {1.0, 1, TouchPhase::Began, 100, 400, false},
        {1.5, 1, TouchPhase::Moved, 300, 300, false}, {1.5, 1, TouchPhase::Stationary, 300, 300, false},
        {2.0, 1, TouchPhase::Moved, 500, 200, false}, {2.25, 1, TouchPhase::Moved, 600, 250, false},
        {3.0, 1, TouchPhase::Ended, 900, 400, true},  {3.5, 0, TouchPhase::Began, 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("time " + std::to_string(row.time));
        Frame(*script, row.time);
        EXPECT_EQ(script->Finished(), row.finished);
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
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F3));
    Frame(*script, 2.1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F3));
    EXPECT_TRUE(script->Finished());
}

TEST_F(InputScriptTest, UnreadableInputGivesOneErrorNamingTheFile) {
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
        std::string field;
    };
    const std::vector<Case> cases = {
        {R"({"time": 1, "kind": "jump"})", "'kind'"},
        {R"({"kind": "down", "id": 0, "x": 0.5, "y": 0.5})", "'time'"},
        {R"({"time": "soon", "kind": "down", "id": 0, "x": 0.5, "y": 0.5})", "'time'"},
        {R"({"time": 1, "kind": "down", "id": 0, "x": 0.5})", "'y'"},
        {R"({"time": 1, "kind": "down", "id": 0.5, "x": 0.5, "y": 0.5})", "'id'"},
        {R"({"time": 1, "kind": "key-down", "key": "hyper"})", "'key'"},
        {R"({"time": 1, "kind": "move", "id": 9, "x": 0.5, "y": 0.5})", "'id'"},
        {R"("down")", "event 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Input::Reset();
        Log::ClearCapture();
        const std::string json = R"([{"time": 0, "kind": "key-down", "key": "a"}, )" + c.event + "]";
        std::optional<InputScript> script = InputScript::Parse(json, "events.json");
        ASSERT_TRUE(script.has_value());
        ASSERT_EQ(Log::Captured().size(), 1u);
        const std::string& line = Log::Captured()[0];
        EXPECT_NE(line.find("events.json"), std::string::npos) << line;
        EXPECT_NE(line.find("event 1"), std::string::npos) << line;
        EXPECT_NE(line.find(c.field), std::string::npos) << line;

        // The good event still plays and the bad one does nothing.
        Frame(*script, 5.0);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_TRUE(script->Finished());
    }
}

TEST_F(InputScriptTest, LoadFileReadsAFileAndReportsAMissingOne) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("townhold-input-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(path);
        out << DRAG;
    }
    std::optional<InputScript> script = InputScript::LoadFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(script.has_value());
    EXPECT_TRUE(Log::Captured().empty());

    EXPECT_FALSE(InputScript::LoadFile(path).has_value());
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find(path.filename().string()), std::string::npos);
}

}  // namespace
}  // namespace Engine
