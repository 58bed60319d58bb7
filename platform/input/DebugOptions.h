#pragma once

#include <string_view>

namespace Engine {

/// Named switches for the debug console: each option holds one of its enumerated values as an int.
/// Readers poll; nothing is told when a value changes.
class DebugOptions {
public:
    static int GetOption(std::string_view name, int defaultValue);
    static void SetOption(std::string_view name, int value);
    /// Forgets every option (tests).
    static void Clear();
};

}  // namespace Engine
