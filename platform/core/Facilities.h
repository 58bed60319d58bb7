#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// All of the engine's state, in the one order in which it is installed and reset; registrations are
/// sorted by it, so neither depends on the order the linker happens to put their files in.
///
/// Reset runs down the list: the scenes go first, so the destruction hooks of their objects still find every
/// service in place; the game's own state follows; then the engine's services; the clocks and switches
/// under them come last. Install runs down the same list, so two facilities subscribing to one frame phase
/// run in this order (the state machines before the particles, the mixer before the canvas).
enum class FacilityOrder : uint8_t {
    Scenes,  ///< every loaded scene, persistent ones included
    Game,    ///< the game's own facilities, in the order of their names
    Physics,
    Navigation,
    Animation,
    Particles,
    Cutscenes,
    Tweens,
    Cameras,
    Audio,
    Canvas,
    Sdk,
    Routines,
    Lifecycle,  ///< pending starts, ticking lists and deferred destruction
    LaunchHooks,
    Time,
    Random,
    Input,
    Application,  ///< the quit request
    Screen,       ///< size, safe area, platform, density
    SceneFiles,   ///< scenes load from their files under content/
};

/// An ordered set of facilities. The engine keeps one (`Facilities`); tests can make their own.
class FacilityList {
public:
    struct Hooks {
        std::function<void()> install;  ///< subscribe to frame phases and the like; called once per run
        std::function<void()> reset;    ///< drop all state (tests start each case from nothing)
    };

    void Add(FacilityOrder order, std::string name, Hooks hooks);
    /// Installs every facility not yet installed, in order.
    void InstallAll();
    void ResetAll();
    /// Names in install and reset order.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        FacilityOrder order;
        std::string name;
        Hooks hooks;
        bool installed = false;
    };
    std::vector<Entry> entries;  // kept sorted by order, then name
};

/// The engine's facilities: the runner installs them once; tests and benchmarks put the whole engine back
/// to a fresh run's state with `ResetAndInstallAll`.
class Facilities {
public:
    using Hooks = FacilityList::Hooks;

    static void Add(FacilityOrder order, std::string name, Hooks hooks) {
        List().Add(order, std::move(name), std::move(hooks));
    }
    static void InstallAll() { List().InstallAll(); }
    static void ResetAll() { List().ResetAll(); }
    /// Resets every facility, then installs any not yet installed: a blank engine, ready to step frames.
    static void ResetAndInstallAll() {
        ResetAll();
        InstallAll();
    }
    static std::vector<std::string> Names() { return List().Names(); }

private:
    static FacilityList& List();
};

namespace Registration {
struct FacilityRegistrar {
    FacilityRegistrar(FacilityOrder order, const char* name, void (*install)(), void (*reset)()) {
        Facilities::Add(order, name, {install, reset});
    }
};
}  // namespace Registration

}  // namespace Engine

#define TOWNHOLD_FACILITY_CONCAT_INNER(a, b) a##b
#define TOWNHOLD_FACILITY_CONCAT(a, b) TOWNHOLD_FACILITY_CONCAT_INNER(a, b)
/// Registers one of the engine's facilities at its place in `FacilityOrder`:
/// `TOWNHOLD_ENGINE_FACILITY(Tweens, &Tweens::Install, &Tweens::Reset);`
#define TOWNHOLD_ENGINE_FACILITY(order, install, reset)                                                   \
    static const ::Engine::Registration::FacilityRegistrar TOWNHOLD_FACILITY_CONCAT(facility_, __LINE__)( \
        ::Engine::FacilityOrder::order, #order, install, reset)
/// Registers one of the game's facilities: after the scenes and before the engine's services.
#define TOWNHOLD_FACILITY(name, install, reset)                                                           \
    static const ::Engine::Registration::FacilityRegistrar TOWNHOLD_FACILITY_CONCAT(facility_, __LINE__)( \
        ::Engine::FacilityOrder::Game, #name, install, reset)
