// The utility AI on a street grid: what one choice of a brain costs beside a raw 50 m path over the
// navigation mesh, and what the brains' pass costs a frame for 100 and 1,000 brains.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "citylife/ai/AiAction.h"
#include "citylife/ai/AiController.h"
#include "citylife/ai/Brain.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/ai/ConstantEstimation.h"
#include "citylife/ai/DistanceToObjectKeys.h"
#include "citylife/ai/DistanceToUserEstimation.h"
#include "citylife/ai/ObjectKeyEstimation.h"
#include "frame/context/InGameContext.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/BoxCollider.h"
#include "support/FakeUnit.h"
#include "units/control/UserUnitController.h"

namespace {

using namespace MainProject;
using Clock = std::chrono::steady_clock;

constexpr int ACTIONS = 8;
constexpr int TAGGED_UNITS = 50;
constexpr float BLOCK = 25.0f;  ///< metres from one street to the next
constexpr float HOUSE = 17.0f;  ///< side of a house's footprint, metres: streets 8 m wide
constexpr double FRAME = 1.0 / 60.0;

/// Waits its seconds; any other action may interrupt it.
class WaitActionConfig : public AiActionConfig {
public:
    float Seconds = 1.0f;
    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;
};

class WaitAction : public AiActionWithConfig<WaitActionConfig> {
public:
    using AiActionWithConfig::AiActionWithConfig;
    bool CanBeInterrupted() const override { return true; }

protected:
    StepSequence Implementation() override { co_yield AiWaitForSeconds(Config().Seconds); }
};

std::unique_ptr<AiAction> WaitActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<WaitAction>(target, *this);
}

/// A square town of houses between streets, baked, with units standing on the streets: the first 50
/// tagged, the first of all the player. Every brain has 8 waiting actions of 3 estimations each: its own
/// constant, the distance to the player, and either a tag check or the distance to the tagged units.
struct StreetTown {
    float size;
    ObjectTag tagged;
    std::array<ConstantEstimationConfig, ACTIONS> constants;
    DistanceToUserEstimationConfig toPlayer;
    ObjectTagEstimationConfig tagCheck;
    DistanceToObjectTagsEstimationConfig toTagged;
    std::array<WaitActionConfig, ACTIONS> actions;
    BrainConfig brainConfig;
    std::vector<Testing::FakeUnit*> units;
    AiController* brains100 = nullptr;
    AiController* brains1000 = nullptr;

    StreetTown(int unitCount, float townSize) : size(townSize) {
        Benchmarks::ResetLevelBenchWorld();
        Engine::Random::SetSeed(18);
        Box({0, -0.5f, 0}, {size, 1, size});
        const int blocks = static_cast<int>(size / BLOCK);
        for (int i = 0; i < blocks; ++i) {
            for (int j = 0; j < blocks; ++j) {
                Box({Street(i) + BLOCK / 2, 3, Street(j) + BLOCK / 2}, {HOUSE, 6, HOUSE});
            }
        }
        Engine::NavMesh::Build();
        InGameContext::Current = std::make_unique<InGameContext>();
        for (int i = 0; i < unitCount; ++i) {
            Engine::SceneObject& object = Engine::SceneObject::Create("Unit");
            object.GetTransform().SetPosition(StreetPoint());
            units.push_back(&object.AddComponent<Testing::FakeUnit>());
            if (i < TAGGED_UNITS) {
                InGameContext::Current->Container->AddTag(units.back(), &tagged);
            }
        }
        InGameContext::Current->UserUnitController->SetTarget(units[0]->CurrentUnitProxy());
        // Curves over the whole town, so no estimation cuts a choice short and every one is worked out.
        toPlayer.DistanceCurve = Engine::AnimationCurve::EaseInOut(0, 1, 2 * size, 0);
        toTagged.DistanceCurve = Engine::AnimationCurve::EaseInOut(0, 1, 2 * size, 0);
        tagCheck.Tag = &tagged;
        toTagged.EstimationTags = {&tagged};
        for (int a = 0; a < ACTIONS; ++a) {
            constants[a].Value = Engine::Random::Range(0.3f, 0.9f);
            actions[a].Seconds = Engine::Random::Range(0.5f, 2.0f);
            actions[a].Estimations = {
                &constants[a], &toPlayer,
                a % 2 == 0 ? static_cast<const EstimationConfig*>(&tagCheck) : &toTagged};
            brainConfig.Actions.push_back(&actions[a]);
        }
        brains100 = &Controller();
        brains1000 = &Controller();
        for (int i = 0; i < unitCount; ++i) {
            if (i < 100) {
                brains100->AddObject(units[i], &brainConfig);
            }
            brains1000->AddObject(units[i], &brainConfig);
        }
    }
    ~StreetTown() {
        InGameContext::Current.reset();
        Engine::NavMesh::Clear();
        Engine::SceneManager::UnloadEverything();
        Engine::Lifecycle::ForgetAll();
    }

    float Street(int index) const { return -size / 2 + static_cast<float>(index) * BLOCK; }

    /// A point on a street (the lines between the houses), away from the town's edge.
    Engine::Vector3 StreetPoint() const {
        const int streets = static_cast<int>(size / BLOCK);
        const float along = Engine::Random::Range(-size / 2 + 2, size / 2 - 2);
        const float across = Street(Engine::Random::Range(1, streets));
        return Engine::Random::Range(0, 2) == 0 ? Engine::Vector3(across, 0, along)
                                                : Engine::Vector3(along, 0, across);
    }

    static void Box(Engine::Vector3 at, Engine::Vector3 extent) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Box");
        object.GetTransform().SetPosition(at);
        object.AddComponent<Engine::BoxCollider>().Size = extent;
    }

    /// Stepped by hand, so the frame loop does not run it as well.
    static AiController& Controller() {
        AiController& controller = Engine::SceneObject::Create("Brains").AddComponent<AiController>();
        controller.SetEnabled(false);
        return controller;
    }
};

bool Smoke() {
    return Benchmarks::IsSmokeRun();
}

/// Seconds per raw path query between street points about 50 m apart.
double RawPathSeconds(const StreetTown& town, int queries) {
    std::vector<std::pair<Engine::Vector3, Engine::Vector3>> ends;
    while (static_cast<int>(ends.size()) < 64) {
        const Engine::Vector3 from = town.StreetPoint();
        const Engine::Vector3 to = town.StreetPoint();
        const float distance = Engine::Vector3::Distance(from, to);
        if (distance > 45.0f && distance < 55.0f) {
            ends.emplace_back(from, to);
        }
    }
    Engine::NavMeshPath path;
    Engine::NavMesh::CalculatePath(ends[0].first, ends[0].second, path);
    const Clock::time_point begin = Clock::now();
    for (int i = 0; i < queries; ++i) {
        const auto& [from, to] = ends[static_cast<size_t>(i) % ends.size()];
        benchmark::DoNotOptimize(Engine::NavMesh::CalculatePath(from, to, path));
    }
    return std::chrono::duration<double>(Clock::now() - begin).count() / queries;
}

/// One choice of a brain: every estimation cleared and the 8 actions scored.
void BrainDecision(benchmark::State& state) {
    StreetTown town(Smoke() ? 100 : 1000, Smoke() ? 75.0f : 200.0f);
    const double rawPath = RawPathSeconds(town, Smoke() ? 10 : 4000);
    const auto& brains = town.brains1000->Brains();
    size_t next = 0;
    double spent = 0.0;
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        benchmark::DoNotOptimize(brains[next]->GetBestAction(true));
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(seconds);
        spent += seconds;
        next = next + 1 == brains.size() ? 0 : next + 1;
    }
    const double decision = spent / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["decision_us"] = decision * 1e6;
    state.counters["raw_path_us"] = rawPath * 1e6;
    state.counters["decision_to_path"] = rawPath > 0.0 ? decision / rawPath : 0.0;
}
BENCHMARK(BrainDecision)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The brains' pass of one frame, for the first 100 units' brains and for all 1,000, in the same town.
void BrainsUpdate(benchmark::State& state) {
    StreetTown town(Smoke() ? 100 : 1000, Smoke() ? 75.0f : 200.0f);
    // Two seconds of play first, so every brain has chosen, waited and chosen again.
    for (int frame = 0; frame < 120; ++frame) {
        Engine::FrameLoop::RunFrame(FRAME);
        town.brains100->UpdateBrains();
        town.brains1000->UpdateBrains();
    }
    double spent100 = 0.0;
    double spent1000 = 0.0;
    const int64_t before = Benchmarks::AllocationCount();
    for (auto _ : state) {
        Engine::FrameLoop::RunFrame(FRAME);
        const Clock::time_point begin = Clock::now();
        town.brains100->UpdateBrains();
        const Clock::time_point middle = Clock::now();
        town.brains1000->UpdateBrains();
        const Clock::time_point end = Clock::now();
        spent100 += std::chrono::duration<double>(middle - begin).count();
        spent1000 += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = Benchmarks::PerIteration(state, before);
    state.counters["ms_100"] = spent100 / frames * 1e3;
    state.counters["ms_1000"] = spent1000 / frames * 1e3;
    state.counters["ratio_1000_to_100"] = spent100 > 0.0 ? spent1000 / spent100 : 0.0;
}
BENCHMARK(BrainsUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
