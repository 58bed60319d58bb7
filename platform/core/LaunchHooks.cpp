/*
 * Collects named callbacks in one shared list and runs them a single time.
 */
#include "platform/core/LaunchHooks.h"

#include <vector>

namespace Engine {
namespace {

struct HookState {
    std::vector<std::pair<std::string, std::function<void()>>> hooks;
    bool ran = false;
};

HookState& State() {
    // Built on first use, so registrars in static initialisers can add hooks whatever their order.
    static HookState state;
    return state;
}

}  // namespace

void LaunchHooks::Add(std::string name, std::function<void()> hook) {
    State().hooks.emplace_back(std::move(name), std::move(hook));
}

void LaunchHooks::RunAll() {
    HookState& state = State();
    if (state.ran) {
        return;
    }
    // Set before the loop, so a hook calling RunAll returns at once.
    state.ran = true;
    for (const auto& [name, hook] : state.hooks) {
        hook();
    }
}

size_t LaunchHooks::Count() {
    return State().hooks.size();
}

void LaunchHooks::ResetForTests() {
    State().ran = false;
}

}  // namespace Engine
