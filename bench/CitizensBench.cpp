// A town's citizens on the navigation mesh: 1,000 wander between district waypoints and 200 flee a
// killer walking through the town, stepped by their own actions every frame. The frame's cost per unit
// is set beside the bare mesh queries the walks made in that frame, counted through the mesh's query
// log and put again, with the same ends, to the mesh alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "citylife/ai/actions/MoveToDistrictPointsAiAction.h"
#include "citylife/ai/actions/RunFromKillerAIAction.h"
#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "frame/context/InGameContext.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "support/FakeUnit.h"
#include "units/movement/BaseUnitInputProvider.h"
#include "units/stats/IUnitStats.h"

namespace {

using namespace MainProject;
using Clock = std::chrono::steady_clock;
using Engine::Vector3;

constexpr float TOWN_SIZE = 200.0f;     // metres across the ground
constexpr float BLOCK = 25.0f;          // metres from one street's middle to the next
constexpr float HOUSE = 15.0f;          // metres across a house, leaving 10 m streets
constexpr float WALK_SPEED = 1.5f;      // metres per second, a citizen's stroll
constexpr float RUN_SPEED = 4.0f;       // metres per second, in flight
constexpr float KILLER_CIRCLE = 40.0f;  // metres from the middle, the killer's round
constexpr float KILLER_SPEED = 2.0f;    // metres per second along it
constexpr double FRAME = 1.0 / 60.0;
constexpr int WANDERERS = 1000;
constexpr int FLEEING = 200;
constexpr int SMOKE_WANDERERS = 20;
constexpr int SMOKE_FLEEING = 5;
constexpr int WARM_UP_FRAMES = 120;       // every walk has asked its first path
constexpr int MEASURED_FRAMES = 1200;     // 20 s of game time
constexpr size_t LOG_CAPACITY = 1 << 16;  // queries of one frame, far more than it makes

/// Stats that remember one killer and keep any fear.
class BenchStats : public UnitPart::IUnitStats {
public:
    float CurrentFear() const override { return fear; }
    void SetCurrentFear(float value) override { fear = value; }
    const std::deque<InGameObjectIdProxy>& KillersMemory() const override { return killers; }
    const std::unordered_set<InGameObjectIdProxy>* RevengeTargets() const override { return nullptr; }
    float CurrentPleasure() const override { return 0.0f; }
    void SetCurrentPleasure(float) override {}
    bool CanGetInTheCars() const override { return false; }
    void SetCanGetInTheCars(bool) override {}
    void InitializeCustomPleasure(const UnitPart::PleasureCustomData&) override {}
    void InitializeCustomFear(const UnitPart::FearCustomData&) override {}
    void ResetInObjectsPool() override {}

    float fear = 100.0f;
    std::deque<InGameObjectIdProxy> killers;
};

/// A bare unit with stats, so the flight finds its killer.
class BenchCitizen : public Testing::FakeUnit {
public:
    UnitPart::IUnitStats* Stats() const override { return const_cast<BenchStats*>(&stats); }

    BenchStats stats;
};

struct Walker {
    BenchCitizen* unit = nullptr;
    UnitPart::BaseUnitInputProvider* input = nullptr;
    std::unique_ptr<AiAction> action;
    float speed = WALK_SPEED;
};

float Street(int index) {
    return -TOWN_SIZE / 2 + BLOCK * static_cast<float>(index);
}

int Streets() {
    return static_cast<int>(TOWN_SIZE / BLOCK) + 1;
}

/// The street grid between square houses, baked, with one district whose waypoints stand at every
/// crossing inside the town, each leading to its neighbours along the streets.
struct CitizensTown {
    std::vector<Walker> walkers;
    Testing::FakeUnit* killer = nullptr;
    MoveToDistrictPointsAiActionConfig wander;
    RunFromKillerAIActionConfig flee;
    float killerAngle = 0.0f;

    CitizensTown(int wanderers, int fleeing) {
        Benchmarks::ResetLevelBenchWorld();
        Box({0, -0.5f, 0}, {TOWN_SIZE, 1, TOWN_SIZE});
        for (float x = -TOWN_SIZE / 2 + BLOCK / 2; x < TOWN_SIZE / 2; x += BLOCK) {
            for (float z = -TOWN_SIZE / 2 + BLOCK / 2; z < TOWN_SIZE / 2; z += BLOCK) {
                Box({x, 3, z}, {HOUSE, 6, HOUSE});
            }
        }
        Engine::NavMesh::Build();
        InGameContext::Current = std::make_unique<InGameContext>();
        MakeDistrict();
        wander.Range = 1.5f;
        Engine::SceneObject& killerObject = Engine::SceneObject::Create("Killer");
        killer = &killerObject.AddComponent<Testing::FakeUnit>();
        MoveKiller(0.0f);
        for (int i = 0; i < wanderers + fleeing; ++i) {
            const bool flees = i >= wanderers;
            Engine::SceneObject& object = Engine::SceneObject::Create(flees ? "Fleeing" : "Wanderer");
            object.GetTransform().SetPosition(StreetPoint());
            Walker walker;
            walker.input = &object.AddComponent<UnitPart::BaseUnitInputProvider>();
            walker.unit = &object.AddComponent<BenchCitizen>();
            walker.speed = flees ? RUN_SPEED : WALK_SPEED;
            if (flees) {
                walker.unit->stats.killers.push_back(killer->CurrentObjectProxy());
                walker.action = flee.CreateInstance(*walker.unit);
            } else {
                walker.action = wander.CreateInstance(*walker.unit);
            }
            walkers.push_back(std::move(walker));
        }
    }
    ~CitizensTown() {
        Engine::NavMesh::AttachQueryLog(nullptr);
        walkers.clear();
        InGameContext::Current.reset();
        Engine::NavMesh::Clear();
        Engine::SceneManager::UnloadEverything();
        Engine::Lifecycle::ForgetAll();
    }

    /// Every unit's action takes its step (one that ended starts again).
    void StepActions() {
        for (Walker& walker : walkers) {
            if (walker.action->IsNotInProgress()) {
                walker.action->Start();
            } else {
                walker.action->Update();
            }
        }
    }

    /// What the units' locomotion would do with the directions the walks wrote, and the killer's round;
    /// then the frame's time.
    void MoveEveryone() {
        const float step = static_cast<float>(FRAME);
        for (Walker& walker : walkers) {
            if (const std::optional<Vector3> direction = walker.input->CurrentMoveDirection()) {
                Engine::Transform& transform = walker.unit->GetTransform();
                transform.SetPosition(transform.Position() + *direction * (walker.speed * step));
            }
        }
        MoveKiller(killerAngle + KILLER_SPEED * step / KILLER_CIRCLE);
        Engine::FrameLoop::RunFrame(FRAME);
    }

    void MoveKiller(float angle) {
        killerAngle = angle;
        killer->GetTransform().SetPosition(
            {KILLER_CIRCLE * std::cos(angle), 0, KILLER_CIRCLE * std::sin(angle)});
    }

    static Vector3 StreetPoint() {
        const float across = Street(Engine::Random::Range(1, Streets() - 1));
        const float along = Engine::Random::Range(-TOWN_SIZE / 2 + 5.0f, TOWN_SIZE / 2 - 5.0f);
        return Engine::Random::Range(0, 2) == 0 ? Vector3(across, 0, along) : Vector3(along, 0, across);
    }

    static void Box(Vector3 at, Vector3 extent) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Box");
        object.GetTransform().SetPosition(at);
        object.AddComponent<Engine::BoxCollider>().Size = extent;
    }

    static void MakeDistrict() {
        Engine::SceneObject& root = Engine::SceneObject::Create("District");
        root.SetActive(false);
        root.AddComponent<District>();
        const int inner = Streets() - 2;  // the crossings off the town's edge
        std::vector<DistrictWaypoint*> points;
        for (int i = 0; i < inner; ++i) {
            for (int j = 0; j < inner; ++j) {
                Engine::SceneObject& object =
                    Engine::SceneObject::Create("Waypoint" + std::to_string(i) + "-" + std::to_string(j));
                object.GetTransform().SetParent(&root.GetTransform());
                object.GetTransform().SetPosition({Street(i + 1), 0, Street(j + 1)});
                points.push_back(&object.AddComponent<DistrictWaypoint>());
            }
        }
        for (int i = 0; i < inner; ++i) {
            for (int j = 0; j < inner; ++j) {
                std::vector<Engine::Ref<WaypointBase>> links;
                if (i + 1 < inner) {
                    links.emplace_back(points[static_cast<size_t>((i + 1) * inner + j)]);
                }
                if (j + 1 < inner) {
                    links.emplace_back(points[static_cast<size_t>(i * inner + j + 1)]);
                }
                DistrictWaypoint& point = *points[static_cast<size_t>(i * inner + j)];
                point.AutoAddBackLink = true;
                point.SetLinkedPoints(std::move(links));
            }
        }
        root.SetActive(true);
    }
};

double Seconds(Clock::duration spent) {
    return std::chrono::duration<double>(spent).count();
}

/// The same questions put to the mesh alone, with the log detached.
Clock::duration ReplayRaw(const std::vector<Engine::NavQuery>& queries, Engine::NavMeshPath& path,
                          Engine::NavMeshHit& hit) {
    const auto begin = Clock::now();
    for (const Engine::NavQuery& query : queries) {
        if (query.kind == Engine::NavQuery::Kind::Path) {
            benchmark::DoNotOptimize(Engine::NavMesh::CalculatePath(query.from, query.to, path));
        } else {
            benchmark::DoNotOptimize(Engine::NavMesh::SamplePosition(query.from, hit, query.maxDistance));
        }
    }
    return Clock::now() - begin;
}

/// One frame of every citizen's action (timed, with the queries it makes) beside the replay of those
/// queries; the units' movement and the frame loop run outside both.
void CitizensWanderAndFlee(benchmark::State& state) {
    const bool smoke = Benchmarks::IsSmokeRun();
    const int wanderers = smoke ? SMOKE_WANDERERS : WANDERERS;
    const int fleeing = smoke ? SMOKE_FLEEING : FLEEING;
    CitizensTown town(wanderers, fleeing);
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        town.StepActions();
        town.MoveEveryone();
    }
    Engine::NavQueryLog log;
    log.keep = true;
    log.queries.reserve(LOG_CAPACITY);
    Engine::NavMeshPath rawPath;
    Engine::NavMeshHit rawHit;
    Clock::duration stepping{};
    Clock::duration raw{};
    int64_t allocations = 0;
    for (auto _ : state) {
        log.queries.clear();
        Engine::NavMesh::AttachQueryLog(&log);
        const int64_t before = Benchmarks::AllocationCount();
        const auto begin = Clock::now();
        town.StepActions();
        stepping += Clock::now() - begin;
        allocations += Benchmarks::AllocationCount() - before;
        Engine::NavMesh::AttachQueryLog(nullptr);
        raw += ReplayRaw(log.queries, rawPath, rawHit);
        town.MoveEveryone();
    }
    const double frames = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    const double units = static_cast<double>(wanderers + fleeing);
    state.counters["us_per_unit"] = Seconds(stepping) / frames / units * 1e6;
    state.counters["raw_us_per_frame"] = Seconds(raw) / frames * 1e6;
    state.counters["ratio_to_raw"] = Seconds(raw) > 0.0 ? Seconds(stepping) / Seconds(raw) : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["paths_per_frame"] = static_cast<double>(log.paths) / frames;
    state.counters["samples_per_frame"] = static_cast<double>(log.samples) / frames;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(wanderers + fleeing));
}
// A fixed number of frames: the flights' queries change as the fleeing reach the town's edges.
BENCHMARK(CitizensWanderAndFlee)->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);

}  // namespace
