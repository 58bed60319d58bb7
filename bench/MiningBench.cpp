// The mining registry's nearest-node search: 500 resource nodes, 50 of them within mining reach of the
// unit, against the sight rays such a search casts, cast bare, and the plain distance walk.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "economy/mining/MiningObject.h"
#include "economy/mining/MiningObjectsController.h"
#include "frame/context/InGameContext.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "units/health/UnitHealth.h"
#include "units/weapons/WeaponConfig.h"

namespace {

using Engine::Vector3;
using MainProject::MiningObjectsController;
using MainProject::WeaponPart::WeaponConfig;

constexpr int NODES = 500;
constexpr int IN_REACH = 50;
constexpr float REACH = 1.9f;  // metres; within the nodes' default mine distance of 2

/// A node of ore; its currency is set as a scene file would.
class OreNode : public MainProject::MiningObject {
public:
    OreNode() { currencyType = MainProject::CurrencyType::Metal; }
};

/// The unit at the origin, `IN_REACH` nodes around it and the rest scattered far off.
struct Quarry {
    std::vector<Vector3> nearPoints;
    std::unique_ptr<MiningObjectsController> registry;
    std::vector<const WeaponConfig*> tools;

    explicit Quarry(benchmark::State& state) {
        Benchmarks::ResetLevelBenchWorld();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        const auto* pickaxe = Engine::AssetDatabase::Load<WeaponConfig>("weapons/Pickaxe");
        if (pickaxe == nullptr) {
            state.SkipWithError("weapons/Pickaxe is missing under content/");
            return;
        }
        tools = {pickaxe};
        for (int i = 0; i < NODES; ++i) {
            const bool near = i % (NODES / IN_REACH) == 0;
            const float angle = Engine::Random::Range(0.0f, 6.2831853f);
            const float distance =
                near ? Engine::Random::Range(0.8f, REACH) : Engine::Random::Range(5.0f, 100.0f);
            const Vector3 position(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance);
            Engine::SceneObject& object = Engine::SceneObject::Create("Rock");
            object.GetTransform().SetPosition(position);
            object.AddComponent<Engine::BoxCollider>().Size = {0.3f, 0.3f, 0.3f};
            object.AddComponent<MainProject::UnitPart::UnitHealth>();
            object.AddComponent<OreNode>();
            if (near) {
                nearPoints.push_back(position);
            }
        }
        registry = std::make_unique<MiningObjectsController>();
        Engine::FrameLoop::RunFrame(Engine::Time::FIXED_STEP);  // nodes heal on start; shapes enter the world
    }
    ~Quarry() {
        registry.reset();
        MainProject::InGameContext::Current.reset();
        Engine::SceneManager::UnloadEverything();
        Engine::Lifecycle::ForgetAll();
    }
};

/// The sight rays of the search, one to each node in reach, as the registry casts them.
int CastRaw(const std::vector<Vector3>& points) {
    std::array<Engine::RaycastHit, MiningObjectsController::SIGHT_HITS_CAPACITY> hits;
    int total = 0;
    for (const Vector3& point : points) {
        const float distance = point.Magnitude();
        const Vector3 direction = point / distance;
        const Vector3 origin = Vector3(0.0f, MiningObjectsController::SIGHT_HEIGHT, 0.0f) +
                               direction * MiningObjectsController::SIGHT_MARGIN;
        total += Engine::Physics::RaycastAll(origin, direction, hits.data(), static_cast<int>(hits.size()),
                                             distance - MiningObjectsController::SIGHT_MARGIN);
    }
    return total;
}

void FindClosestNode(benchmark::State& state) {
    Quarry quarry(state);
    if (quarry.registry == nullptr) {
        return;
    }
    const int64_t before = Benchmarks::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(quarry.registry->FindClosest(quarry.tools, Vector3(), nullptr));
    }
    state.counters["allocs_per_query"] = Benchmarks::PerIteration(state, before);

    // The same search's rays bare, and the distance walk alone, timed over as many rounds.
    const auto time = [&state](auto body) {
        const auto begin = std::chrono::steady_clock::now();
        for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
            body();
        }
        const double rounds = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / rounds;
    };
    const double raw = time([&quarry] { benchmark::DoNotOptimize(CastRaw(quarry.nearPoints)); });
    state.counters["raw_rays_us"] = raw * 1e6;
    const double walk = time([&quarry] {
        float best = 1e30f;
        for (const Engine::Ref<MainProject::MiningObject>& node : quarry.registry->MiningObjects) {
            best = std::min(best, node->GetTransform().Position().Magnitude());
        }
        benchmark::DoNotOptimize(best);
    });
    state.counters["distance_walk_us"] = walk * 1e6;
    state.SetItemsProcessed(state.iterations() * NODES);
}
BENCHMARK(FindClosestNode)->Unit(benchmark::kMicrosecond);

}  // namespace
