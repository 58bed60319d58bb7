// The traffic's brains on a 200 m town's street grid: what the brains' pass of one frame costs for 100
// traffic cars that follow the routes and back out when held up. The cars are moved by a plain
// stand-in along the heading their brains ask for, outside the timing, so only the AI is measured;
// the drive model has its own benchmark. Goal: at most 2 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "citylife/ai/AiController.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/ai/CarStuckEstimation.h"
#include "citylife/ai/ConstantEstimation.h"
#include "citylife/cars/BaseCarInputProvider.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/MoveCarWaypointsAiAction.h"
#include "citylife/cars/ReverseMoveUnstackCarAiAction.h"
#include "citylife/traffic/TrafficManager.h"
#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {

using namespace MainProject;
using Clock = std::chrono::steady_clock;

constexpr int CARS = 100;
constexpr float TOWN = 200.0f;
constexpr float BLOCK = 25.0f;  ///< metres between two streets, and between two waypoints on one
constexpr float SPEED = 8.0f;   ///< the stand-in's speed, metres per second
constexpr double FRAME = 1.0 / 60.0;

/// Streets every 25 m both ways, a waypoint at every crossing leading to its neighbours both ways; 100
/// cars on random crossings with the traffic brain: the route at 0.5, backing out when stuck.
struct TrafficTown {
    ConstantEstimationConfig routeBase;
    CarStuckEstimationConfig stuck;
    MoveCarWaypointsAiActionConfig drive;
    ReverseMoveUnstackCarAiActionConfig backOut;
    BrainConfig brain;
    AiController* brains = nullptr;
    std::vector<CarObject*> cars;
    std::vector<ICarInputProvider*> inputs;

    TrafficTown() {
        Benchmarks::ResetLevelBenchWorld();
        Engine::Random::SetSeed(19);
        routeBase.Value = 0.5f;
        drive.Estimations = {&routeBase};
        backOut.Estimations = {&stuck};
        brain.Actions = {&backOut, &drive};

        Engine::SceneObject& route = Engine::SceneObject::Create("TrafficRoute");
        const int lines = static_cast<int>(TOWN / BLOCK) + 1;
        std::vector<WaypointBase*> grid;
        for (int i = 0; i < lines; ++i) {
            for (int j = 0; j < lines; ++j) {
                Engine::SceneObject& object = Engine::SceneObject::Create("Crossing");
                object.GetTransform().SetParent(&route.GetTransform());
                object.GetTransform().SetPosition(Crossing(i, j));
                grid.push_back(&object.AddComponent<WaypointBase>());
            }
        }
        for (int i = 0; i < lines; ++i) {
            for (int j = 0; j < lines; ++j) {
                WaypointBase* point = grid[static_cast<size_t>(i * lines + j)];
                const int neighbours[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
                for (const auto& [ni, nj] : neighbours) {
                    if (ni >= 0 && nj >= 0 && ni < lines && nj < lines) {
                        point->AddActiveLink(grid[static_cast<size_t>(ni * lines + nj)]);
                    }
                }
            }
        }
        route.AddComponent<TrafficRouteController>();
        // Only the route of the traffic is wanted here: its own routine would place cars of its own.
        Engine::SceneObject::Create("Traffic").AddComponent<TrafficManager>().SetEnabled(false);
        brains = &Engine::SceneObject::Create("Brains").AddComponent<AiController>();
        brains->SetEnabled(false);
        InGameContext::Current = std::make_unique<InGameContext>();
        for (int i = 0; i < CARS; ++i) {
            Engine::SceneObject& object = Engine::SceneObject::Create("Car");
            object.GetTransform().SetPosition(
                grid[static_cast<size_t>(Engine::Random::Range(0, lines * lines))]->Target().Position());
            CarObject& car = object.AddComponent<CarObject>();
            inputs.push_back(&object.AddComponent<BaseCarInputProvider>());
            car.SetBrain(&brain);
            cars.push_back(&car);
        }
    }
    ~TrafficTown() {
        InGameContext::Current.reset();
        Engine::SceneManager::UnloadEverything();
        Engine::Lifecycle::ForgetAll();
    }

    static Engine::Vector3 Crossing(int i, int j) {
        return {-TOWN / 2 + static_cast<float>(i) * BLOCK, 0.2f, -TOWN / 2 + static_cast<float>(j) * BLOCK};
    }

    /// Every car goes along its wanted heading, except every tenth, held up for the first 3 s of every 10 s.
    void MoveCars(double time) {
        const bool holdUp = static_cast<int>(time) % 10 < 3;
        for (size_t i = 0; i < cars.size(); ++i) {
            if (holdUp && i % 10 == 0) {
                continue;
            }
            const Engine::Vector3 heading{inputs[i]->SteerValue(), 0.0f, inputs[i]->MotorValue()};
            Engine::Transform& transform = cars[i]->GetTransform();
            transform.SetPosition(transform.Position() + heading * (SPEED * static_cast<float>(FRAME)));
        }
    }
};

/// The brains' pass of one frame for the 100 traffic cars.
void TrafficBrainsUpdate(benchmark::State& state) {
    TrafficTown town;
    double time = 0.0;
    // Three seconds of play first, so every brain has chosen and some cars have backed out.
    for (int frame = 0; frame < 180; ++frame) {
        Engine::FrameLoop::RunFrame(FRAME);
        town.brains->UpdateBrains();
        town.MoveCars(time += FRAME);
    }
    double spent = 0.0;
    const int64_t before = Benchmarks::AllocationCount();
    for (auto _ : state) {
        Engine::FrameLoop::RunFrame(FRAME);
        const Clock::time_point begin = Clock::now();
        town.brains->UpdateBrains();
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(seconds);
        spent += seconds;
        town.MoveCars(time += FRAME);
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = Benchmarks::PerIteration(state, before);
    state.counters["ms_100_cars"] = spent / frames * 1e3;
    state.counters["budget_ms"] = 2.0;
}
BENCHMARK(TrafficBrainsUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
