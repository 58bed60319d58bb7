// A save channel of 1,000 records (a big base: every zone, factory and structure of several levels)
// encoded to its file's bytes and decoded back. Both run inside an autosave tick, so each must stay
// well under a frame: the goal is 1 ms each. The synced file write is timed apart, since its cost is
// the disk's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "economy/saves/GameSaveData.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace {

using MainProject::GameSaveData;

constexpr int RECORDS = 1000;

// A mining channel's records as a long play leaves them: a few mined-out nodes per zone.
GameSaveData BigChannel() {
    GameSaveData channel(true, false, false, false);
    for (int zone = 0; zone < RECORDS; ++zone) {
        MainProject::MiningZoneSaveData record;
        for (int node = 0; node < 1 + zone % 8; ++node) {
            record.CompletedMiningZonesIds.push_back(static_cast<uint16_t>(node * 3));
        }
        channel.AddMiningZone("Zone_" + std::to_string(zone) + "_RocksNearTheGatezns", record);
    }
    return channel;
}

void SaveEncode1000Records(benchmark::State& state) {
    const GameSaveData channel = BigChannel();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = channel.WriteSaveData();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * RECORDS);
}
BENCHMARK(SaveEncode1000Records)->Unit(benchmark::kMicrosecond);

void SaveDecode1000Records(benchmark::State& state) {
    const std::vector<uint8_t> bytes = BigChannel().WriteSaveData();
    for (auto _ : state) {
        GameSaveData channel(true, false, false, false);
        const bool loaded = channel.LoadFromStream(bytes, "bench.dat");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetItemsProcessed(state.iterations() * RECORDS);
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(SaveDecode1000Records)->Unit(benchmark::kMicrosecond);

// The atomic replacement: temporary file, sync, rename, folder sync.
void SaveSyncedWrite1000Records(benchmark::State& state) {
    const std::vector<uint8_t> bytes = BigChannel().WriteSaveData();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("townhold-bench-saves-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::Files::WriteAll(folder / "Sa5_0_16_1.dat", bytes));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(SaveSyncedWrite1000Records)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
