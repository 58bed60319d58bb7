/*
 * Checks how SafeInvoke raises an event: arguments reach the handlers in order, a standard
 * exception is logged and ends the round, and anything else thrown goes on to the caller. Handlers
 * append to a shared list of calls, which is then compared together with the captured log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/values/ActionExtensions.h"
#include "platform/core/Log.h"

namespace {

using namespace Shared;

class FrameSafeInvoke : public ::testing::Test {
protected:
    void SetUp() override {
        // The log's state outlives a test, so the capture is emptied on both sides and the echo is
        // switched back on in TearDown.
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::ClearCapture();
    }
    void TearDown() override {
        Engine::Log::ClearCapture();
        Engine::Log::SetEchoToStderr(true);
    }

    std::vector<std::string> calls;
};

TEST_F(FrameSafeInvoke, PassesTheArgumentsToEveryHandler) {
    Engine::Event<std::string, int, float> event;
    event.Subscribe(
        this,
        [this](std::string a, int b, float c) {
            // The cast drops the decimals that to_string would print for a float, so "x", 2 and
            // 3.0 join to "x23".
            calls.push_back(a + std::to_string(b) + std::to_string(static_cast<int>(c)));
        },
        1);
    event.Subscribe(
        this, [this](std::string, int, float) { calls.push_back("second"); }, 2);
    ActionExtensions::SafeInvoke(event, "x", 2, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"x23", "second"}));
    EXPECT_TRUE(Engine::Log::Captured().empty());

    Engine::Event<> empty;
    // An event without handlers is simply a call with no effect.
    ActionExtensions::SafeInvoke(empty);
}

TEST_F(FrameSafeInvoke, LogsAStandardExceptionAndSkipsTheLaterHandlers) {
    Engine::Event<int> event;
    event.Subscribe(
        this, [this](int) { calls.push_back("before"); }, 1);
    event.Subscribe(
        this, [](int value) { throw std::out_of_range("index " + std::to_string(value)); }, 2);
    event.Subscribe(
        this, [this](int) { calls.push_back("after"); }, 3);

    ActionExtensions::SafeInvoke(event, 4);

    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    // The whole line is compared, prefix included, so any change to the logged wording must be
    // made here too.
    EXPECT_EQ(Engine::Log::Captured(), (std::vector<std::string>{"SafeInfoke Exception: index 4"}));
}

TEST_F(FrameSafeInvoke, LetsAnythingElsePassOn) {
    Engine::Event<> event;
    // An int does not derive from std::exception, so it passes through SafeInvoke uncaught and
    // leaves no log line.
    event.Subscribe(this, [] { throw 42; });
    EXPECT_THROW(ActionExtensions::SafeInvoke(event), int);
    EXPECT_TRUE(Engine::Log::Captured().empty());
}

}  // namespace
