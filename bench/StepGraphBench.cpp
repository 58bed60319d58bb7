// Zombies on the shipped step graph: what the step-graph pass over 500 of them costs a frame, beside one
// physics step of their bodies, and what it allocates per think tick. A prey stands in the middle of the
// crowd, so the zombies near it pursue while the others wander.
//
// The controllers are switched off and driven by hand, so the timed region is their pass alone; the
// frames between two passes run untimed and move the bodies and the clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/FakeUnit.h"
#include "units/ai/SimpleAIController.h"
#include "units/control/UserUnitController.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float SPACING = 4.0f;     // metres between two zombies of the grid
constexpr int WARM_UP_FRAMES = 60;  // a second: every graph built, entered and ticked
constexpr int PHYSICS_STEPS = 50;   // physics steps timed for the comparison

double Seconds(Clock::duration spent) {
    return std::chrono::duration<double>(spent).count();
}

void StepGraphZombies(benchmark::State& state) {
    using namespace MainProject;
    Benchmarks::ResetLevelBenchWorld();
    Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
    Engine::AssetDatabase::Clear();
    const auto* zombie = Engine::AssetDatabase::Load<Engine::Template>("templates/units/Zombie");
    const auto* preyTag = Engine::AssetDatabase::Load<ObjectTag>("units/tags/ZombiePrey");
    if (zombie == nullptr || preyTag == nullptr) {
        state.SkipWithError("the shipped zombie or its prey's tag is missing");
        return;
    }
    const int count = Benchmarks::IsSmokeRun() ? 20 : static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float extent = side * SPACING;

    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().Size = {extent + 20, 1, extent + 20};
    InGameContext::Current = std::make_unique<InGameContext>();
    Engine::SceneObject& preyObject = Engine::SceneObject::Create("Prey");
    preyObject.GetTransform().SetPosition({0.5f * SPACING, 0, 0.5f * SPACING});
    auto& prey = preyObject.AddComponent<Testing::FakeUnit>();
    InGameContext::Current->Container->AddTag(&prey, preyTag);
    InGameContext::Current->UserUnitController->SetTarget(prey.CurrentUnitProxy());

    std::vector<SimpleAI::SimpleAIController*> controllers;
    for (int i = 0; i < count; ++i) {
        Engine::InstantiateParams params;
        params.position =
            Engine::Vector3((i % side - side / 2) * SPACING, 0, (i / side - side / 2) * SPACING);
        Engine::SceneObject& object = Engine::Instantiate(*zombie, params);
        controllers.push_back(object.GetComponent<SimpleAI::SimpleAIController>());
    }
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        Engine::FrameLoop::RunFrame(Engine::Time::FIXED_STEP);
    }
    for (SimpleAI::SimpleAIController* controller : controllers) {
        controller->SetEnabled(false);  // stepped by hand below, with the same clock
    }

    Clock::duration passTime{};
    int64_t passAllocations = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        Engine::FrameLoop::RunFrame(Engine::Time::FIXED_STEP);
        const int64_t allocationsBefore = Benchmarks::AllocationCount();
        const auto begin = Clock::now();
        for (SimpleAI::SimpleAIController* controller : controllers) {
            controller->Update();
        }
        passTime += Clock::now() - begin;
        passAllocations += Benchmarks::AllocationCount() - allocationsBefore;
        for (const SimpleAI::SimpleAIController* controller : controllers) {
            ticks += controller->LastCheckTime() == 0.0f ? 1 : 0;
        }
    }

    Engine::PhysicsWorld& world = Engine::PhysicsWorld::Get();
    const auto physicsBegin = Clock::now();
    for (int step = 0; step < PHYSICS_STEPS; ++step) {
        world.Step(Engine::Time::FIXED_STEP);
    }
    const double physicsStep = Seconds(Clock::now() - physicsBegin) / PHYSICS_STEPS;
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    const double pass = Seconds(passTime) / iterations;
    state.counters["pass_us"] = pass * 1e6;
    state.counters["physics_step_us"] = physicsStep * 1e6;
    state.counters["pass_to_physics"] = physicsStep > 0 ? pass / physicsStep : 0.0;
    state.counters["ticks_per_frame"] = static_cast<double>(ticks) / iterations;
    state.counters["allocs_per_tick"] = ticks > 0 ? static_cast<double>(passAllocations) / ticks : 0.0;
    state.counters["counts_allocations"] = Benchmarks::CountsAllocations() ? 1 : 0;
    InGameContext::Current.reset();
}

}  // namespace

BENCHMARK(StepGraphZombies)->Arg(500)->Unit(benchmark::kMicrosecond);
