// AI walks over a 200 m street grid beside the bare navigation-mesh queries over the same endpoints:
// what a walk's first step (its one path) costs against a raw path, and what each later step costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/steps/StepSequenceStack.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "support/FakeUnit.h"
#include "units/movement/BaseUnitInputProvider.h"

namespace {

using Engine::Vector3;

constexpr float TOWN_SIZE = 200.0f;   // metres across the ground
constexpr float BLOCK = 25.0f;        // metres from one street's middle to the next
constexpr float HOUSE = 15.0f;        // metres across a house, leaving 10 m streets
constexpr float HOUSE_HEIGHT = 6.0f;  // metres
constexpr float MIN_WALK = 10.0f;     // metres between the ends of a walk, straight
constexpr float MAX_WALK = 50.0f;
constexpr int WALKS = 1000;
constexpr int SMOKE_WALKS = 20;

using BenchUnit = Testing::FakeUnit;

/// A point in the middle of a random street, away from the town's edge.
Vector3 StreetPoint() {
    const int lines = static_cast<int>(TOWN_SIZE / BLOCK) - 1;
    const float line = -TOWN_SIZE / 2 + BLOCK * static_cast<float>(Engine::Random::Range(1, lines + 1));
    const float along = Engine::Random::Range(-TOWN_SIZE / 2 + 5.0f, TOWN_SIZE / 2 - 5.0f);
    return Engine::Random::Range(0, 2) == 0 ? Vector3(line, 0, along) : Vector3(along, 0, line);
}

/// The grid of streets between square houses, baked, with one walker per walk standing at its start.
struct StreetGrid {
    struct Walk {
        Vector3 from;
        Vector3 to;
        BenchUnit* unit = nullptr;
    };
    std::vector<Walk> walks;

    explicit StreetGrid(int count) {
        Benchmarks::ResetLevelBenchWorld();
        Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {TOWN_SIZE, 1, TOWN_SIZE};
        for (float x = -TOWN_SIZE / 2 + BLOCK / 2; x < TOWN_SIZE / 2; x += BLOCK) {
            for (float z = -TOWN_SIZE / 2 + BLOCK / 2; z < TOWN_SIZE / 2; z += BLOCK) {
                Engine::SceneObject& house = Engine::SceneObject::Create("House");
                house.GetTransform().SetPosition({x, HOUSE_HEIGHT / 2, z});
                house.AddComponent<Engine::BoxCollider>().Size = {HOUSE, HOUSE_HEIGHT, HOUSE};
            }
        }
        Engine::NavMesh::Build();
        Engine::NavMeshPath path;
        while (static_cast<int>(walks.size()) < count) {
            const Vector3 from = StreetPoint();
            const Vector3 to = StreetPoint();
            const float apart = Vector3::Distance(from, to);
            if (apart < MIN_WALK || apart > MAX_WALK || !Engine::NavMesh::CalculatePath(from, to, path)) {
                continue;
            }
            Engine::SceneObject& object = Engine::SceneObject::Create("Walker");
            object.GetTransform().SetPosition(from);
            object.AddComponent<MainProject::UnitPart::BaseUnitInputProvider>();
            walks.push_back({from, to, &object.AddComponent<BenchUnit>()});
        }
    }
    ~StreetGrid() {
        Engine::NavMesh::Clear();
        Engine::SceneManager::UnloadEverything();
        Engine::Lifecycle::ForgetAll();
    }
};

int WalkCount() {
    return Benchmarks::IsSmokeRun() ? SMOKE_WALKS : WALKS;
}

double Seconds(std::chrono::steady_clock::duration spent) {
    return std::chrono::duration<double>(spent).count();
}

/// Every walk's first step (it asks the one path of the walk and sets off), beside the same path asked
/// of the mesh with a reused path object.
void NavWalkFirstStep(benchmark::State& state) {
    StreetGrid grid(WalkCount());
    MainProject::StepSequenceStack stack("AiAction Unnown yield object: {0}");
    Engine::NavMeshPath rawPath;
    std::chrono::steady_clock::duration walking{};
    std::chrono::steady_clock::duration raw{};
    auto timeRaw = [&rawPath, &raw](const StreetGrid::Walk& walk) {
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Engine::NavMesh::CalculatePath(walk.from, walk.to, rawPath));
        raw += std::chrono::steady_clock::now() - begin;
    };
    int64_t walkAllocations = 0;
    auto timeWalk = [&stack, &walking, &walkAllocations](const StreetGrid::Walk& walk) {
        const int64_t before = Benchmarks::AllocationCount();
        const auto begin = std::chrono::steady_clock::now();
        stack.Push(MainProject::MoveExtensions::MoveByNavigation(walk.unit, walk.to));
        stack.Update();
        stack.Clear();
        walking += std::chrono::steady_clock::now() - begin;
        walkAllocations += Benchmarks::AllocationCount() - before;
    };
    for (auto _ : state) {
        // Each walk beside the raw path between its ends, taking turns at going first, so both find the
        // mesh equally warm.
        for (size_t i = 0; i < grid.walks.size(); ++i) {
            if (i % 2 == 0) {
                timeRaw(grid.walks[i]);
                timeWalk(grid.walks[i]);
            } else {
                timeWalk(grid.walks[i]);
                timeRaw(grid.walks[i]);
            }
        }
    }
    const double walks = static_cast<double>(state.iterations()) * static_cast<double>(grid.walks.size());
    state.counters["us_per_walk"] = Seconds(walking) / walks * 1e6;
    state.counters["raw_us_per_path"] = Seconds(raw) / walks * 1e6;
    state.counters["ratio_to_raw"] = Seconds(raw) > 0.0 ? Seconds(walking) / Seconds(raw) : 0.0;
    state.counters["allocs_per_walk"] = static_cast<double>(walkAllocations) / walks;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(grid.walks.size()));
}
BENCHMARK(NavWalkFirstStep)->Unit(benchmark::kMillisecond);

/// One later step of every walk under way: each checks its corner and writes the unit's direction.
void NavWalkLaterStep(benchmark::State& state) {
    StreetGrid grid(WalkCount());
    std::vector<std::unique_ptr<MainProject::StepSequenceStack>> stacks;
    for (const StreetGrid::Walk& walk : grid.walks) {
        stacks.push_back(
            std::make_unique<MainProject::StepSequenceStack>("AiAction Unnown yield object: {0}"));
        stacks.back()->Push(MainProject::MoveExtensions::MoveByNavigation(walk.unit, walk.to));
        stacks.back()->Update();  // the first step: the path
    }
    // Counted round the steps only: the benchmark's own bookkeeping between rounds is not the walks'.
    int64_t allocations = 0;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const int64_t before = Benchmarks::AllocationCount();
        const auto begin = std::chrono::steady_clock::now();
        for (const auto& stack : stacks) {
            stack->Update();
        }
        spent += std::chrono::steady_clock::now() - begin;
        allocations += Benchmarks::AllocationCount() - before;
    }
    const double steps = static_cast<double>(state.iterations()) * static_cast<double>(stacks.size());
    state.counters["us_per_step"] = Seconds(spent) / steps * 1e6;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / (steps > 0.0 ? steps : 1.0);
    size_t walking = 0;
    for (const auto& stack : stacks) {
        walking += stack->IsEmpty() ? 0 : 1;
    }
    state.counters["walks_under_way"] = static_cast<double>(walking);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(stacks.size()));
}
BENCHMARK(NavWalkLaterStep)->Unit(benchmark::kMicrosecond);

}  // namespace
