#pragma once

#include <chrono>

namespace Engine {

/// Threads of this process as the kernel counts them; -1 where the count cannot be read.
int LiveThreadCount();

/// Waits until at most `count` threads are left, for no longer than `limit`; false when some were still
/// running then (or the count cannot be read). The graphics driver signals its workers to stop without
/// joining them, so they may still be on their way out when the window has closed.
bool WaitForThreadCount(int count, std::chrono::milliseconds limit);

}  // namespace Engine
