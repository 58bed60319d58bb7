#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>

#include "platform/core/FrameLoop.h"
#include "platform/physics/BulletClock.h"

namespace Benchmarks {

/// Heap allocations made by the whole process so far (every benchmark reads the same counter). Always 0
/// in a sanitizer build, whose allocator cannot be wrapped.
int64_t AllocationCount();
/// Whether the allocation counter counts in this build.
bool CountsAllocations();

/// Set by `--smoke`: each benchmark runs once at its smallest size, to show it still builds and runs.
bool IsSmokeRun();
void SetSmokeRun(bool smoke);

/// Allocations since `before`, per iteration, as a counter.
inline benchmark::Counter PerIteration(const benchmark::State& state, int64_t before) {
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    return benchmark::Counter(static_cast<double>(AllocationCount() - before) / iterations);
}

/// The calling thread's processor time as a clock. On a machine shared with other work, the time the
/// thread waits for a core is left out, so a game frame and its raw scene timed with it compare fairly
/// however busy the machine is.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept;
};

/// The timed loop: per iteration `beforeFrame()` and one game frame of `step` seconds. Returns seconds per
/// frame, by `Clock`.
template <class Clock = std::chrono::steady_clock, class BeforeFrame>
double TimeGameFrames(benchmark::State& state, double step, BeforeFrame beforeFrame) {
    typename Clock::duration spent{};
    for (auto _ : state) {
        const auto begin = Clock::now();
        beforeFrame();
        Engine::FrameLoop::RunFrame(step);
        spent += Clock::now() - begin;
    }
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    return std::chrono::duration<double>(spent).count() / iterations;
}

template <class Clock = std::chrono::steady_clock>
double TimeGameFrames(benchmark::State& state, double step) {
    return TimeGameFrames<Clock>(state, step, [] {});
}

/// What every crowd benchmark prints: its frame beside the raw scene's (both timed by `ThreadCpuClock`),
/// per unit, and its allocations;
/// and the time the game's frame spent inside the physics library (`Engine::BulletClock`, reset by the
/// caller before the timed frames), which tells the library's own share from the engine's around it.
inline void ReportCrowdFrame(benchmark::State& state, int units, double frameSeconds, double rawSeconds,
                             int64_t allocationsBefore) {
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["allocs_per_frame"] = PerIteration(state, allocationsBefore);
    state.counters["bullet_ms"] = Engine::BulletClock::Seconds() / iterations * 1e3;
    state.counters["raw_ms"] = rawSeconds * 1e3;
    state.counters["ratio_to_raw"] = rawSeconds > 0.0 ? frameSeconds / rawSeconds : 0.0;
    state.counters["us_per_unit"] = frameSeconds / units * 1e6;
    state.SetItemsProcessed(state.iterations() * units);
}

/// A benchmark taking a number of units as its argument: registered by the binary's main with the
/// crowd sizes, or only the smallest in a smoke run.
struct CrowdBenchmark {
    CrowdBenchmark(const char* name, void (*run)(benchmark::State&));
};

/// Registers every crowd benchmark at the sizes of this run.
void RegisterCrowdBenchmarks();

}  // namespace Benchmarks

#define TOWNHOLD_CONCAT_INNER(a, b) a##b
#define TOWNHOLD_CONCAT(a, b) TOWNHOLD_CONCAT_INNER(a, b)
/// Registers `function` as a crowd benchmark named after it.
#define TOWNHOLD_CROWD_BENCHMARK(function) \
    static const ::Benchmarks::CrowdBenchmark TOWNHOLD_CONCAT(crowdBenchmark_, __LINE__)(#function, function)
