// Frame cost of a street fight: 200 armed units (bandits against citizens, fists and pistols) picking
// targets and landing hits every frame, and the target search alone for the same owners.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "units/health/UnitHealth.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/UnitWeaponController.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/WeaponTargetHelper.h"
#include "LevelBenchWorld.h"

namespace {

using MainProject::WeaponPart::UnitWeaponController;
using MainProject::WeaponPart::WeaponConfig;

constexpr int UNITS = 200;
constexpr int GRID = 20;          // units per row
constexpr float SPACING = 1.6f;   // metres: neighbours stand within fist reach of each other
constexpr double FRAME = Engine::Time::FIXED_STEP;

Engine::Vector3 Slot(int i) {
    const float half = 0.5f * SPACING * static_cast<float>(GRID - 1);
    return {static_cast<float>(i % GRID) * SPACING - half, 0.0f, static_cast<float>(i / GRID) * SPACING - half};
}

/// Bandits and citizens on a checkerboard, every fourth bandit with a pistol; nobody can die, so the
/// fight lasts as long as the benchmark.
std::vector<UnitWeaponController*> MakeFight(benchmark::State& state) {
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().Size = {200, 1, 200};
    MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
    const auto* bandit = Engine::AssetDatabase::Load<Engine::Template>("templates/units/Bandit");
    const auto* citizen = Engine::AssetDatabase::Load<Engine::Template>("templates/units/Citizen");
    const auto* pistol = Engine::AssetDatabase::Load<WeaponConfig>("weapons/Pistol");
    std::vector<UnitWeaponController*> owners;
    if (bandit == nullptr || citizen == nullptr || pistol == nullptr) {
        state.SkipWithError("unit templates or the pistol are missing under content/");
        return owners;
    }
    Shared::ObjectsPool& pool = *MainProject::InGameContext::Current->ObjectsPool;
    for (int i = 0; i < UNITS; ++i) {
        const bool isBandit = ((i % GRID) + (i / GRID)) % 2 == 0;
        Engine::SceneObject* unit = pool.Pop(isBandit ? bandit : citizen, Slot(i), Engine::Quaternion::Identity());
        unit->GetComponent<MainProject::UnitPart::UnitHealth>()->SetPlotProtection(true);
        auto* owner = unit->GetComponent<UnitWeaponController>();
        owner->SetAutoUpdateTarget(true);
        if (isBandit && i % 4 == 0) {
            owner->ActivateWeapon(pistol);
        }
        owners.push_back(owner);
    }
    for (int i = 0; i < 5; ++i) {
        Engine::FrameLoop::RunFrame(FRAME);
    }
    return owners;
}

/// Whole frames of the fight (physics, locomotion, animation events, targeting, hits), per unit.
void CombatFrame(benchmark::State& state) {
    Benchmarks::ResetLevelBenchWorld();
    if (MakeFight(state).empty()) {
        return;
    }
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        Engine::FrameLoop::RunFrame(FRAME);
        spent += std::chrono::steady_clock::now() - begin;
    }
    state.counters["us_per_unit"] =
        std::chrono::duration<double>(spent).count() / (static_cast<double>(state.iterations()) * UNITS) * 1e6;
    Benchmarks::ResetLevelBenchWorld();
}
BENCHMARK(CombatFrame)->Unit(benchmark::kMillisecond);

/// One target search of every owner's active weapon, as the owners run it each frame.
void CombatTargetSearch(benchmark::State& state) {
    Benchmarks::ResetLevelBenchWorld();
    const std::vector<UnitWeaponController*> owners = MakeFight(state);
    for (auto _ : state) {
        for (UnitWeaponController* owner : owners) {
            MainProject::WeaponPart::IWeapon* weapon = owner->ActiveWeapon();
            benchmark::DoNotOptimize(weapon->FindTarget(owner->CurrentTarget()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(owners.size()));
    Benchmarks::ResetLevelBenchWorld();
}
BENCHMARK(CombatTargetSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
