/*
 * Checks that waiting for the live thread count to fall returns true once a finishing thread is
 * gone, and false when the time limit passes first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/viewer/ThreadWait.h"

namespace Testing {
namespace {

using namespace std::chrono_literals;

TEST(ThreadWait, WaitsForAThreadOnItsWayOutAndGivesUpOnOneThatStays) {
    const int before = Engine::LiveThreadCount();
    ASSERT_GT(before, 0);

    // Signalled to stop but never joined, as the graphics driver leaves its workers.
    std::thread leaving([] { std::this_thread::sleep_for(30ms); });
    leaving.detach();
    EXPECT_TRUE(Engine::WaitForThreadCount(before, 5s));
    EXPECT_EQ(Engine::LiveThreadCount(), before);

    std::atomic<bool> release{false};
    std::thread staying([&release] {
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Engine::WaitForThreadCount(before, 50ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms) << "the wait is bounded, not skipped";
    release = true;
    // The thread reads release by reference and must end before that local does; destroying a
    // std::thread still joinable would terminate the program.
    staying.join();
}

}  // namespace
}  // namespace Testing
