#pragma once

#include <functional>
#include <string>

namespace Engine {

/// Engine facilities (physics, tweens, animation, audio, ...) register here once at start-up, so the
/// runner and the tests install and reset all of them without naming each one.
class Facilities {
public:
    struct Hooks {
        std::function<void()> install;  ///< subscribe to frame phases and the like; called once per run
        std::function<void()> reset;    ///< drop all state (tests start each case from nothing)
    };

    static void Add(std::string name, Hooks hooks);
    /// Installs every facility not yet installed.
    static void InstallAll();
    static void ResetAll();
};

namespace Registration {
struct FacilityRegistrar {
    FacilityRegistrar(const char* name, void (*install)(), void (*reset)()) {
        Facilities::Add(name, {install, reset});
    }
};
}  // namespace Registration

}  // namespace Engine

#define TOWNHOLD_FACILITY_CONCAT_INNER(a, b) a##b
#define TOWNHOLD_FACILITY_CONCAT(a, b) TOWNHOLD_FACILITY_CONCAT_INNER(a, b)
/// Registers a facility: `TOWNHOLD_FACILITY(Tweens, &Tweens::Install, &Tweens::Reset);`
#define TOWNHOLD_FACILITY(name, install, reset)                                                                  \
    static const ::Engine::Registration::FacilityRegistrar TOWNHOLD_FACILITY_CONCAT(facility_, __LINE__)(#name, \
                                                                                                  install, reset)
