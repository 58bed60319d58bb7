/*
 * Gathers crowd benchmarks during static initialization and later registers them with Google
 * Benchmark, in milliseconds. It also replaces malloc to count allocations across threads, and
 * reads per-thread processor time. The smoke flag must be set before registration, which reads it.
 */
#include "BenchSupport.h"

#include <time.h>

#include <atomic>
#include <cstddef>
#include <vector>

namespace Benchmarks {
namespace {

// Smallest first: a smoke run stops after the first entry, 100.
constexpr int CROWD_SIZES[] = {100, 200, 500, 1000, 2000};

std::atomic<int64_t> allocationCount{0};
bool smokeRun = false;

struct Registered {
    const char* name;
    void (*run)(benchmark::State&);
};

// Built on first use, so static CrowdBenchmark objects in other source files can add to it
// whatever their initialization order.
std::vector<Registered>& Crowds() {
    static std::vector<Registered> crowds;
    return crowds;
}

}  // namespace

ThreadCpuClock::time_point ThreadCpuClock::now() noexcept {
    timespec cpuTime{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuTime);
    return time_point(std::chrono::seconds(cpuTime.tv_sec) + std::chrono::nanoseconds(cpuTime.tv_nsec));
}

int64_t AllocationCount() {
    return allocationCount.load(std::memory_order_relaxed);
}

bool IsSmokeRun() {
    return smokeRun;
}

void SetSmokeRun(bool smoke) {
    smokeRun = smoke;
}

CrowdBenchmark::CrowdBenchmark(const char* name, void (*run)(benchmark::State&)) {
    Crowds().push_back({name, run});
}

void RegisterCrowdBenchmarks() {
    for (const Registered& crowd : Crowds()) {
        benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(crowd.name, crowd.run);
        registered->Unit(benchmark::kMillisecond);
        for (const int size : CROWD_SIZES) {
            registered->Arg(size);
            if (smokeRun) {
                break;
            }
        }
    }
}

}  // namespace Benchmarks

// Counting at malloc, below `operator new`, catches the allocations of C code and of every allocator.
// A sanitizer build brings its own allocator, which this must not bypass.
#if defined(__SANITIZE_ADDRESS__)
bool Benchmarks::CountsAllocations() {
    return false;
}
#else
bool Benchmarks::CountsAllocations() {
    return true;
}

extern "C" void* __libc_malloc(std::size_t size);

// Counts before allocating, so a failed request counts too. Nothing here may allocate through
// malloc, or it would recurse.
extern "C" void* malloc(std::size_t size) noexcept {
    Benchmarks::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
#endif
