// Frame cost of a street fight: armed units (bandits against citizens, fists and pistols) picking
// targets and landing hits every frame, against the physics library doing the same bodies and ground
// rays; and the target search alone for the same owners.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "CrowdLayout.h"
#include "LevelBenchWorld.h"
#include "RawUnitsScene.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletClock.h"
#include "units/health/UnitHealth.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/WeaponTargetHelper.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace {

using MainProject::WeaponPart::UnitWeaponController;
using MainProject::WeaponPart::WeaponConfig;

constexpr float SPACING = 1.6f;        // metres: neighbours stand within fist reach of each other
constexpr float GROUND_SIZE = 200.0f;  // metres
constexpr double FRAME = Engine::Time::FIXED_STEP;
// Game seconds played before the timed frames: longer than a loose limb lies on the ground and sinks
// (5 + 1 s), the longest-lived thing a hit makes, so the pools have seen the fight's busiest moment
// and hand out only what came back.
constexpr double WARM_UP_SECONDS = 7.0;
constexpr int WARM_UP_FRAMES = static_cast<int>(WARM_UP_SECONDS / FRAME);
constexpr int SMOKE_WARM_UP_FRAMES = 5;  // a smoke run only shows the fight still runs
constexpr int SEARCH_OWNERS = 200;

struct Fight {
    std::vector<UnitWeaponController*> owners;
    Benchmarks::RawUnitShape shape;
    std::vector<Engine::Vector3> slots;
};

/// Bandits and citizens on a checkerboard, every fourth bandit with a pistol; nobody can die, so the
/// fight lasts as long as the benchmark.
Fight MakeFight(benchmark::State& state, int units) {
    Fight fight;
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().Size = {GROUND_SIZE, 1, GROUND_SIZE};
    MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
    const auto* bandit = Engine::AssetDatabase::Load<Engine::Template>("templates/units/Bandit");
    const auto* citizen = Engine::AssetDatabase::Load<Engine::Template>("templates/units/Citizen");
    const auto* pistol = Engine::AssetDatabase::Load<WeaponConfig>("weapons/Pistol");
    if (bandit == nullptr || citizen == nullptr || pistol == nullptr) {
        state.SkipWithError("unit templates or the pistol are missing under content/");
        return fight;
    }
    fight.slots = Benchmarks::GridSlots(units, SPACING);
    Shared::ObjectsPool& pool = *MainProject::InGameContext::Current->ObjectsPool;
    for (int i = 0; i < units; ++i) {
        const bool isBandit = Benchmarks::OnBlackSquare(i, units);
        Engine::SceneObject* unit =
            pool.Pop(isBandit ? bandit : citizen, fight.slots[i], Engine::Quaternion::Identity());
        unit->GetComponent<MainProject::UnitPart::UnitHealth>()->SetPlotProtection(true);
        auto* owner = unit->GetComponent<UnitWeaponController>();
        owner->SetAutoUpdateTarget(true);
        if (isBandit && i % 4 == 0) {
            owner->ActivateWeapon(pistol);
        }
        fight.owners.push_back(owner);
        fight.shape = Benchmarks::RawUnitShape::Of(*unit);
    }
    const int warmUpFrames = Benchmarks::IsSmokeRun() ? SMOKE_WARM_UP_FRAMES : WARM_UP_FRAMES;
    for (int i = 0; i < warmUpFrames; ++i) {
        Engine::FrameLoop::RunFrame(FRAME);
    }
    return fight;
}

/// Whole frames of the fight (physics, locomotion, animation events, targeting, hits). The raw scene's
/// fighters stand where they started, as fighters within reach do.
void CombatFrame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    Benchmarks::ResetLevelBenchWorld();
    const Fight fight = MakeFight(state, units);
    if (fight.owners.empty()) {
        return;
    }
    const std::vector<Engine::Vector3> standing(fight.slots.size(), Engine::Vector3::Zero());
    const double raw =
        Benchmarks::RawUnitsScene(fight.shape, fight.slots, standing, GROUND_SIZE).TimeFrames(FRAME);
    Engine::BulletClock::Reset();
    const int64_t allocationsBefore = Benchmarks::AllocationCount();
    const double frameSeconds = Benchmarks::TimeGameFrames<Benchmarks::ThreadCpuClock>(state, FRAME);
    Benchmarks::ReportCrowdFrame(state, units, frameSeconds, raw, allocationsBefore);
    Benchmarks::ResetLevelBenchWorld();
}
TOWNHOLD_CROWD_BENCHMARK(CombatFrame);

/// One target search of every owner's active weapon, as the owners run it each frame.
void CombatTargetSearch(benchmark::State& state) {
    Benchmarks::ResetLevelBenchWorld();
    const Fight fight = MakeFight(state, SEARCH_OWNERS);
    for (auto _ : state) {
        for (UnitWeaponController* owner : fight.owners) {
            MainProject::WeaponPart::IWeapon* weapon = owner->ActiveWeapon();
            benchmark::DoNotOptimize(weapon->FindTarget(owner->CurrentTarget()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fight.owners.size()));
    Benchmarks::ResetLevelBenchWorld();
}
BENCHMARK(CombatTargetSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
