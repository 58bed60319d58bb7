// Item flights of a busy base: 1,000 spawn flights and 1,000 move flights in the air at once, beside the
// same transforms written directly. "InTheAir" keeps every flight going (the flights' own cost); "Landing"
// lands items and starts new ones every frame, so it also pays the pool's round trips, whose allocations
// it prints beside those of a bare pool round trip.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "economy/flights/ItemMoveFlyConfig.h"
#include "economy/flights/ItemSpawnFlyConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"

namespace {

using Engine::Vector3;
using MainProject::ItemMoveFlyConfig;
using MainProject::ItemSpawnFlyConfig;

constexpr float FRAME = 1.0f / 60.0f;

Vector3 RandomPoint(float spread) {
    return {Engine::Random::Range(-spread, spread), Engine::Random::Range(0.0f, 2.0f),
            Engine::Random::Range(-spread, spread)};
}

/// A content folder with a small item template, the pool prepared with `count` of each flight's items,
/// the flights' options drawn once, and `count` flights of each kind started at scattered factors.
struct FlightsLevel {
    std::filesystem::path root;
    const Engine::Template* item = nullptr;
    ItemSpawnFlyConfig spawnConfig;
    ItemMoveFlyConfig moveConfig;
    std::vector<ItemSpawnFlyConfig::FlyOptions> spawnOptions;
    std::vector<ItemMoveFlyConfig::FlyOptions> moveOptions;
    std::vector<ItemSpawnFlyConfig::FlyData> spawnDatas;
    std::vector<ItemMoveFlyConfig::FlyData> moveDatas;
    std::vector<Engine::SceneObject*> unitFrames;  // flights land on these, as on the player
    size_t nextSpawn = 0;
    size_t nextMove = 0;
    int64_t started = 0;  // flights started after the first fill

    FlightsLevel(int count, float flightStretch) {
        root =
            std::filesystem::temp_directory_path() / ("townhold-flightsbench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "templates");
        std::ofstream(root / "templates" / "Item.json") << R"({"type": "Template", "root": {"name": "Item",
            "children": [{"name": "Mesh", "scale": [0.3, 0.1, 0.3]}]}})";
        Benchmarks::ResetLevelBenchWorld();
        Engine::Content::SetRoot(root);
        Engine::AssetDatabase::Clear();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        item = Engine::AssetDatabase::Load<Engine::Template>("templates/Item");
        spawnConfig.fly1Time *= flightStretch;
        spawnConfig.fly2Time *= flightStretch;
        moveConfig.flyTime *= flightStretch;

        for (int i = 0; i < 8; ++i) {
            Engine::SceneObject& unit = Engine::SceneObject::Create("Unit");
            unit.GetTransform().SetPosition(RandomPoint(20));
            unitFrames.push_back(&unit);
        }
        const size_t size = static_cast<size_t>(count);
        for (size_t i = 0; i < size; ++i) {
            ItemSpawnFlyConfig::FlyOptions spawn;
            spawn.VisualTemplate = item;
            spawn.Offset1 = RandomPoint(20);
            spawn.Offset2 = spawn.Offset1 + Vector3{0, 1.5f, 0} + RandomPoint(1);
            spawn.Transform3 = unitFrames[i % unitFrames.size()];
            spawn.Offset3 = {0, 1, 0};
            spawn.Rotation2 = RandomPoint(180);
            spawnOptions.push_back(spawn);
            ItemMoveFlyConfig::FlyOptions move;
            move.VisualTemplate = item;
            move.Offset1 = RandomPoint(20);
            move.Transform2 = unitFrames[(i + 3) % unitFrames.size()];
            move.Offset2 = {0, 1, 0};
            move.Rotation2 = RandomPoint(180);
            move.UpHeight = {0, 1.5f, 0};
            moveOptions.push_back(move);
        }
        spawnDatas.reserve(size);
        moveDatas.reserve(size);
        // Fill the pool's stacks: every item needed at the fullest moment exists before timing starts.
        for (size_t i = 0; i < size; ++i) {
            spawnConfig.SpawnNew(spawnDatas, spawnOptions[i]);
            spawnDatas.back().Factor = Engine::Random::Range(0.0f, 2.0f);
            moveConfig.SpawnNew(moveDatas, moveOptions[i]);
            moveDatas.back().Factor = Engine::Random::Range(0.0f, 1.0f);
        }
    }

    ~FlightsLevel() {
        MainProject::InGameContext::Current.reset();
        Engine::SceneManager::UnloadEverything();
        Engine::Lifecycle::ForgetAll();
        Engine::AssetDatabase::Clear();
        std::filesystem::remove_all(root);
    }

    /// One frame of the service: every flight advanced, landed items back in the pool, and as many new
    /// flights started as landed, so the air stays full.
    void Frame() {
        spawnConfig.UpdateDatas(spawnDatas, FRAME);
        moveConfig.UpdateDatas(moveDatas, FRAME);
        while (spawnDatas.size() < spawnOptions.size()) {
            spawnConfig.SpawnNew(spawnDatas, spawnOptions[nextSpawn++ % spawnOptions.size()]);
            ++started;
        }
        while (moveDatas.size() < moveOptions.size()) {
            moveConfig.SpawnNew(moveDatas, moveOptions[nextMove++ % moveOptions.size()]);
            ++started;
        }
    }

    void MoveUnits(int frame) {
        for (Engine::SceneObject* unit : unitFrames) {
            unit->GetTransform().Translate({frame % 2 == 0 ? 0.01f : -0.01f, 0, 0});
        }
    }
};

/// The same items placed without records or curves: each one lerped between two points and written.
double RawWritesSeconds(const FlightsLevel& level, int frames) {
    std::vector<Engine::Transform*> items;
    for (const auto& data : level.spawnDatas) {
        items.push_back(&data.VisualTransform->GetTransform());
    }
    for (const auto& data : level.moveDatas) {
        items.push_back(&data.VisualTransform->GetTransform());
    }
    const Vector3 from{1, 0, 1};
    const Vector3 to{3, 2, 1};
    const auto begin = std::chrono::steady_clock::now();
    float t = 0;
    for (int frame = 0; frame < frames; ++frame) {
        t = t > 1 ? 0 : t + FRAME;
        for (Engine::Transform* item : items) {
            item->SetPositionAndRotation(
                Vector3::LerpUnclamped(from, to, t),
                Engine::Quaternion::Euler(Vector3::LerpUnclamped(from, to, t) * 90.0f));
            item->SetLocalScale(Vector3{t, t, t});
        }
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / frames;
}

/// Allocations of one pool round trip (take out, give back) of the flights' item, in this run.
int64_t PoolRoundTripAllocations(const FlightsLevel& level) {
    Shared::ObjectsPool& pool = MainProject::InGameContext::LevelObjectsPool();
    pool.Push(pool.Pop(level.item));  // the stack has its room
    const int64_t before = Benchmarks::AllocationCount();
    pool.Push(pool.Pop(level.item));
    return Benchmarks::AllocationCount() - before;
}

/// `flightStretch` scales the flights' times: 1 lands items every frame, a large one keeps all in the air.
void RunFlights(benchmark::State& state, float flightStretch) {
    const int count = Benchmarks::IsSmokeRun() ? 10 : static_cast<int>(state.range(0));
    FlightsLevel level(count, flightStretch);
    for (int frame = 0; frame < 120; ++frame) {
        level.Frame();  // every pool stack and list at its working size
    }
    const double rawSeconds = RawWritesSeconds(level, Benchmarks::IsSmokeRun() ? 2 : 200);
    const int64_t poolRoundTrip = PoolRoundTripAllocations(level);

    const int64_t startedBefore = level.started;
    const int64_t before = Benchmarks::AllocationCount();
    std::chrono::steady_clock::duration spent{};
    int frame = 0;
    for (auto _ : state) {
        level.MoveUnits(frame++);
        const auto begin = std::chrono::steady_clock::now();
        level.Frame();
        spent += std::chrono::steady_clock::now() - begin;
    }
    const int64_t allocations = Benchmarks::AllocationCount() - before;
    const int64_t landings = level.started - startedBefore;
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    const double frameSeconds = std::chrono::duration<double>(spent).count() / iterations;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
    state.counters["landings_per_frame"] = static_cast<double>(landings) / iterations;
    if (landings > 0) {
        state.counters["allocs_per_landing"] =
            static_cast<double>(allocations) / static_cast<double>(landings);
        state.counters["pool_round_trip_allocs"] = static_cast<double>(poolRoundTrip);
    }
    state.counters["raw_ms"] = rawSeconds * 1e3;
    state.counters["flights_ms"] = frameSeconds * 1e3;
    state.counters["ratio_to_raw"] = rawSeconds > 0.0 ? frameSeconds / rawSeconds : 0.0;
    state.SetItemsProcessed(state.iterations() * 2 * count);
}

void ItemFlightsInTheAir(benchmark::State& state) {
    RunFlights(state, 1e6f);
}
BENCHMARK(ItemFlightsInTheAir)->Arg(1000)->Unit(benchmark::kMicrosecond);

void ItemFlightsLanding(benchmark::State& state) {
    RunFlights(state, 1);
}
BENCHMARK(ItemFlightsLanding)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
