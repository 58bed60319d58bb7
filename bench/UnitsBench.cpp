// Frame cost of walking citizens (locomotion, physics, ground checks, facing, animation) against the
// physics library doing the same bodies, velocities and ground rays with no engine around it.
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
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletClock.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "units/movement/IUnitInputProvider.h"

namespace {

constexpr float SPACING = 2.0f;                     // metres between neighbours at the start
constexpr float WALK_SPEED = 1.5f;                  // the citizen's normal speed, metres per second
constexpr float GROUND_SIZE = 400.0f;               // metres: the crowd never walks off it during a run
constexpr double FRAME = Engine::Time::FIXED_STEP;  // one physics step in every frame
constexpr int SETTLE_FRAMES = 5;

void MakeGround() {
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().Size = {GROUND_SIZE, 1, GROUND_SIZE};
}

std::vector<Engine::Vector3> WalkVelocities(int count) {
    std::vector<Engine::Vector3> velocities;
    for (int i = 0; i < count; ++i) {
        const Engine::Vector2 flat = Engine::Random::InsideUnitCircle();
        const Engine::Vector3 direction(flat.x, 0.0f, flat.y);
        velocities.push_back(
            (direction.Magnitude() > 0.01f ? direction.Normalized() : Engine::Vector3(1, 0, 0)) * WALK_SPEED);
    }
    return velocities;
}

/// Times the game's frames of the crowd already built and reports them beside the raw scene's.
template <class BeforeFrame>
void TimeFrames(benchmark::State& state, int units, double rawFrameSeconds, BeforeFrame beforeFrame) {
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        beforeFrame();
        Engine::FrameLoop::RunFrame(FRAME);
    }
    Engine::BulletClock::Reset();
    const int64_t allocationsBefore = Benchmarks::AllocationCount();
    const double frameSeconds =
        Benchmarks::TimeGameFrames<Benchmarks::ThreadCpuClock>(state, FRAME, beforeFrame);
    Benchmarks::ReportCrowdFrame(state, units, frameSeconds, rawFrameSeconds, allocationsBefore);
}

/// Real citizens from the game's template, popped from the level pool and walking.
void UnitsWalking(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    Benchmarks::ResetLevelBenchWorld();
    MakeGround();
    MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
    const auto* citizen = Engine::AssetDatabase::Load<Engine::Template>("templates/units/Citizen");
    if (citizen == nullptr) {
        state.SkipWithError("no citizen template under content/templates/units");
        return;
    }
    const std::vector<Engine::Vector3> slots = Benchmarks::GridSlots(units, SPACING);
    const std::vector<Engine::Vector3> velocities = WalkVelocities(units);
    Shared::ObjectsPool& pool = *MainProject::InGameContext::Current->ObjectsPool;
    Benchmarks::RawUnitShape shape;
    for (int i = 0; i < units; ++i) {
        Engine::SceneObject* unit = pool.Pop(citizen, slots[i], Engine::Quaternion::Identity());
        if (auto* input = unit->GetComponent<MainProject::UnitPart::IUnitInputProvider>()) {
            input->SetCurrentMoveDirection(velocities[i].Normalized());
        }
        shape = Benchmarks::RawUnitShape::Of(*unit);
    }
    const double raw = Benchmarks::RawUnitsScene(shape, slots, velocities, GROUND_SIZE).TimeFrames(FRAME);
    TimeFrames(state, units, raw, [] {});
    Benchmarks::ResetLevelBenchWorld();
}
TOWNHOLD_CROWD_BENCHMARK(UnitsWalking);

/// The same capsules with only the engine's body and shape, their velocity written every frame the way
/// the locomotion does, and one ground ray each: the engine's physics glue alone against the library.
void UnitBodiesWalking(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    Benchmarks::ResetLevelBenchWorld();
    MakeGround();
    const std::vector<Engine::Vector3> slots = Benchmarks::GridSlots(units, SPACING);
    const std::vector<Engine::Vector3> velocities = WalkVelocities(units);
    const Benchmarks::RawUnitShape shape;
    std::vector<Engine::Rigidbody*> bodies;
    for (int i = 0; i < units; ++i) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Body");
        object.GetTransform().SetPosition(slots[i]);
        Engine::CapsuleCollider& capsule = object.AddComponent<Engine::CapsuleCollider>();
        capsule.Center = shape.Center;
        capsule.Radius = shape.Radius;
        capsule.Height = shape.Height;
        Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
        body.Mass = shape.Mass;
        body.Constraints = Engine::RigidbodyConstraints::FreezeRotation;
        bodies.push_back(&body);
    }
    const double raw = Benchmarks::RawUnitsScene(shape, slots, velocities, GROUND_SIZE).TimeFrames(FRAME);
    TimeFrames(state, units, raw, [&] {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->SetVelocity({velocities[i].x, bodies[i]->Velocity().y, velocities[i].z});
            // The ground check of the step before, as a unit's locomotion asks it.
            Engine::RaycastHit hit;
            const Engine::Vector3 feet = bodies[i]->GetTransform().Position();
            benchmark::DoNotOptimize(
                Engine::Physics::Raycast(feet + Engine::Vector3(0, shape.GroundRayRaise, 0), {0, -1, 0}, hit,
                                         shape.GroundRayRaise + shape.GroundCheck));
        }
    });
    Benchmarks::ResetLevelBenchWorld();
}
TOWNHOLD_CROWD_BENCHMARK(UnitBodiesWalking);

}  // namespace
