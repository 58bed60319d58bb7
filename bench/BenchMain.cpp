// The benchmark binary's entry: Google Benchmark's own flags, plus `--smoke` for one short run of every
// benchmark at its smallest size (the test suite runs it so that benchmarks never rot).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"

int main(int argc, char** argv) {
    std::vector<char*> args;
    static char minTime[] = "--benchmark_min_time=0";
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            Benchmarks::SetSmokeRun(true);
            continue;
        }
        args.push_back(argv[i]);
    }
    if (Benchmarks::IsSmokeRun()) {
        args.insert(args.begin() + 1, minTime);
    }
    Benchmarks::RegisterCrowdBenchmarks();
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
