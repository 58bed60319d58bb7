#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The error log: the only output channel of the game's own code. Lines go to stderr as UTF-8
/// and into a capture that tests and the run report read.
class Log {
public:
    static void Error(std::string_view text);

    /// Every line written since the last `ClearCapture`, in order.
    static const std::vector<std::string>& Captured();
    static void ClearCapture();

    /// Tests silence stderr so that expected error lines do not clutter their output.
    static void SetEchoToStderr(bool echo);
};

}  // namespace Engine
