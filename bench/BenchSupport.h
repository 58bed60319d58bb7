#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>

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
