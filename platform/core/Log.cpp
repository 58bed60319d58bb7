/*
 * Appends each error to one shared in-memory list and, while echo is on, writes it to stderr too.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace Engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Error(std::string_view text) {
    LogState& state = State();
    state.lines.emplace_back(text);
    if (state.echo) {
        // Written by length because a string_view need not end in a null.
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
}

const std::vector<std::string>& Log::Captured() {
    return State().lines;
}

void Log::ClearCapture() {
    State().lines.clear();
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

}  // namespace Engine
