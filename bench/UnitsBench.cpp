// Frame cost of walking units (locomotion, physics, facing, animation) against the bare physics of
// the same bodies, so the price of the unit components themselves shows as a ratio.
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
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "units/movement/IUnitInputProvider.h"
#include "LevelBenchWorld.h"

namespace {

constexpr int UNITS = 1000;
constexpr int GRID = 32;             // units per row; 32 x 32 > 1000
constexpr float SPACING = 2.0f;      // metres between neighbours at the start
constexpr float WALK_SPEED = 1.5f;   // the citizen's normal speed, metres per second
constexpr double FRAME = Engine::Time::FIXED_STEP;  // one physics step in every frame

/// Seconds per body of one raw physics frame, from the run before the units' one (0 until then).
double rawSecondsPerBody = 0.0;

void MakeGround() {
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().Size = {400, 1, 400};
}

Engine::Vector3 Slot(int i) {
    const float half = 0.5f * SPACING * static_cast<float>(GRID - 1);
    return {static_cast<float>(i % GRID) * SPACING - half, 0.0f, static_cast<float>(i / GRID) * SPACING - half};
}

Engine::Vector3 RandomFlatDirection() {
    const Engine::Vector2 flat = Engine::Random::InsideUnitCircle();
    const Engine::Vector3 direction(flat.x, 0.0f, flat.y);
    return direction.Magnitude() > 0.01f ? direction.Normalized() : Engine::Vector3(1, 0, 0);
}

/// Runs the timed frames and reports per body; returns seconds per body and frame.
template <class BeforeFrame>
double TimeFrames(benchmark::State& state, BeforeFrame beforeFrame) {
    // Settle the bodies on the ground and let every component start.
    for (int i = 0; i < 5; ++i) {
        beforeFrame();
        Engine::FrameLoop::RunFrame(FRAME);
    }
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        beforeFrame();
        Engine::FrameLoop::RunFrame(FRAME);
        spent += std::chrono::steady_clock::now() - begin;
    }
    const double perBody = std::chrono::duration<double>(spent).count() /
                           (static_cast<double>(state.iterations()) * UNITS);
    state.counters["us_per_unit"] = perBody * 1e6;
    state.SetItemsProcessed(state.iterations() * UNITS);
    return perBody;
}

/// The same capsules with only a body and a shape, their velocity written every frame the way the
/// locomotion would.
void UnitsRawPhysicsStep(benchmark::State& state) {
    Benchmarks::ResetLevelBenchWorld();
    MakeGround();
    std::vector<std::pair<Engine::Rigidbody*, Engine::Vector3>> bodies;
    for (int i = 0; i < UNITS; ++i) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Body");
        object.GetTransform().SetPosition(Slot(i));
        Engine::CapsuleCollider& shape = object.AddComponent<Engine::CapsuleCollider>();
        shape.Center = {0, 1, 0};
        shape.Radius = 0.3f;
        Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
        body.Mass = 70;
        body.Constraints = Engine::RigidbodyConstraints::FreezeRotation;
        bodies.emplace_back(&body, RandomFlatDirection() * WALK_SPEED);
    }
    rawSecondsPerBody = TimeFrames(state, [&bodies] {
        for (auto& [body, velocity] : bodies) {
            body->SetVelocity({velocity.x, body->Velocity().y, velocity.z});
        }
    });
    Benchmarks::ResetLevelBenchWorld();
}
BENCHMARK(UnitsRawPhysicsStep)->Unit(benchmark::kMillisecond);

/// Real citizens from the game's template, popped from the level pool and walking.
void UnitsWalking(benchmark::State& state) {
    Benchmarks::ResetLevelBenchWorld();
    MakeGround();
    MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
    const auto* citizen = Engine::AssetDatabase::Load<Engine::Template>("templates/units/Citizen");
    if (citizen == nullptr) {
        state.SkipWithError("no citizen template under content/templates/units");
        return;
    }
    Shared::ObjectsPool& pool = *MainProject::InGameContext::Current->ObjectsPool;
    for (int i = 0; i < UNITS; ++i) {
        Engine::SceneObject* unit = pool.Pop(citizen, Slot(i), Engine::Quaternion::Identity());
        if (auto* input = unit->GetComponent<MainProject::UnitPart::IUnitInputProvider>()) {
            input->SetCurrentMoveDirection(RandomFlatDirection());
        }
    }
    const double perUnit = TimeFrames(state, [] {});
    if (rawSecondsPerBody > 0.0) {
        state.counters["ratio_to_raw_physics"] = perUnit / rawSecondsPerBody;
    }
    Benchmarks::ResetLevelBenchWorld();
}
BENCHMARK(UnitsWalking)->Unit(benchmark::kMillisecond);

}  // namespace
