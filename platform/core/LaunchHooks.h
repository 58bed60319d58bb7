#pragma once

#include <functional>
#include <string>

namespace Engine {

/// Hooks that run once when the application starts, before the first scene loads. Game code adds
/// them at start-up; their order among themselves is not fixed and none may rely on another.
class LaunchHooks {
public:
    static void Add(std::string name, std::function<void()> hook);
    /// Runs every hook once; a second call does nothing.
    static void RunAll();
    static size_t Count();
    static void ResetForTests();
};

namespace Registration {
struct LaunchHookRegistrar {
    LaunchHookRegistrar(const char* name, void (*hook)()) { LaunchHooks::Add(name, hook); }
};
}  // namespace Registration

}  // namespace Engine

#define TOWNHOLD_LAUNCH_HOOK_CONCAT_INNER(a, b) a##b
#define TOWNHOLD_LAUNCH_HOOK_CONCAT(a, b) TOWNHOLD_LAUNCH_HOOK_CONCAT_INNER(a, b)
/// Adds a function as a launch hook: `TOWNHOLD_LAUNCH_HOOK(Game::Init);`
#define TOWNHOLD_LAUNCH_HOOK(function)                                                    \
    static const ::Engine::Registration::LaunchHookRegistrar TOWNHOLD_LAUNCH_HOOK_CONCAT( \
        launchHook_, __LINE__)(#function, [] { function(); })
