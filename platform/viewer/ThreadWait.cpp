/*
 * Counts the process's threads from the kernel's task directory and polls that count until it
 * falls far enough or time runs out.
 */
#include "platform/viewer/ThreadWait.h"

#include <filesystem>
#include <system_error>
#include <thread>

namespace Engine {
namespace {

// Short enough that a normal exit does not notice the wait.
constexpr std::chrono::milliseconds POLL_INTERVAL{1};

}  // namespace

int LiveThreadCount() {
    std::error_code error;
    std::filesystem::directory_iterator task("/proc/self/task", error);
    int count = 0;
    // A failed open or step sets the error and ends the loop, so a partial count comes back as -1.
    for (; !error && task != std::filesystem::directory_iterator(); task.increment(error)) {
        ++count;
    }
    return error ? -1 : count;
}

bool WaitForThreadCount(int count, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Counting before the deadline check gives even a zero limit one look.
        const int live = LiveThreadCount();
        if (live < 0) {
            return false;
        }
        if (live <= count) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

}  // namespace Engine
