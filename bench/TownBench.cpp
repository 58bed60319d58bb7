// Steady frames of the shipped levels, loaded as the game loads them, with no input: the whole frame
// against the time spent inside the physics library's calls in it, the interface layouts it runs and
// the allocations it makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "LevelLaunch.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BulletClock.h"
#include "platform/runner/RunOptions.h"
#include "platform/ui/CanvasUpdate.h"

namespace {

constexpr double FRAME = 1.0 / Engine::RunOptions::FRAMES_PER_SECOND;
constexpr int MAX_LOADING_FRAMES = 1200;  // 20 s of game time: the levels load in about 2
constexpr int SETTLE_FRAMES = 120;        // spawns, loading screen and first physics contacts are over

/// The game started with `--level NAME` on a player data folder of its own, run until the level is
/// playing and settled. False when it never got there.
bool LoadTown(const std::string& name, const std::filesystem::path& data) {
    if (!Benchmarks::LaunchLevel(name, data, FRAME, MAX_LOADING_FRAMES)) {
        return false;
    }
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        Engine::FrameLoop::RunFrame(FRAME);
    }
    return Engine::SceneManager::ActiveSceneName() == name;
}

void TownFrame(benchmark::State& state, const std::string& name) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("townhold-bench-" + name + "-" + std::to_string(::getpid()));
    if (!LoadTown(name, data)) {
        Benchmarks::CloseLevel(data);
        state.SkipWithError(("the level " + name + " did not load").c_str());
        return;
    }
    Engine::BulletClock::Reset();
    const uint64_t layoutsBefore = Engine::CanvasUpdate::TreesLaidOut();
    const int64_t allocationsBefore = Benchmarks::AllocationCount();
    const double frameSeconds = Benchmarks::TimeGameFrames(state, FRAME);
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    const double rawSeconds = Engine::BulletClock::Seconds() / iterations;
    state.counters["allocs_per_frame"] = Benchmarks::PerIteration(state, allocationsBefore);
    state.counters["layouts_per_frame"] =
        static_cast<double>(Engine::CanvasUpdate::TreesLaidOut() - layoutsBefore) / iterations;
    state.counters["raw_us"] = rawSeconds * 1e6;
    state.counters["bullet_calls_per_frame"] = static_cast<double>(Engine::BulletClock::Calls()) / iterations;
    // No library work at all (a level without colliders) leaves the ratio undefined: printed as 0.
    state.counters["ratio_to_raw"] = rawSeconds > 0.0 ? frameSeconds / rawSeconds : 0.0;
    Benchmarks::CloseLevel(data);
}

void Town1Frame(benchmark::State& state) {
    TownFrame(state, "Town1");
}
BENCHMARK(Town1Frame)->Unit(benchmark::kMicrosecond);

void Town2Frame(benchmark::State& state) {
    TownFrame(state, "Town2");
}
BENCHMARK(Town2Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
