// The engine's simulated wheels beside bare Bullet: cars of four wheels (two steered) circling on flat
// ground, one physics step per iteration. The raw scene is the same chassis boxes on Bullet's own
// ray-cast vehicle with its default caster, over a static ground body, the same motor and steering
// every step, both held at one speed. `ratio_to_raw` is the engine's step over the raw one, measured in
// the same run; `cars_on_ground` must read every car.
//
// `CarsOnRoutes` runs the shipped car (wheels and the heading drive model) on the routes of a 200 m
// town: three square rings, each car's input pointed at its next corner every frame as the traffic's
// route action does, whole frames of one physics step. It reports the frame over the raw cars' step
// and, for 100 cars, the frame over that of 10 cars.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "citylife/cars/BaseCarInputProvider.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/vehicle/WheelCollider.h"

namespace {

using namespace Engine;

constexpr float CAR_MASS = 1200.0f;
constexpr float WHEEL_RADIUS = 0.35f;
constexpr float SUSPENSION = 0.3f;
constexpr float MOTOR_TORQUE = 300.0f;
constexpr float STEER_DEGREES = 20.0f;
// Both drivers hold the cars at this speed. Under a torque that never lets go they would speed up until
// they slid wide out of their circles and off the ground's edge, where a falling car costs nothing: few
// cars then run long enough to fall and read cheaper per car than many that jam into each other.
constexpr float CIRCLE_SPEED = 6.0f;
constexpr int WARM_STEPS = 100;
const Vector3 CHASSIS_SIZE{1.8f, 0.6f, 4.0f};
const Vector3 WHEEL_TOPS[] = {
    {-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};

/// The motor torque of every wheel of a car going at `speed` metres per second.
float HeldTorque(float speed) {
    return speed < CIRCLE_SPEED ? MOTOR_TORQUE : 0.0f;
}

/// Cars on a grid 12 m apart, all turning alike, so they circle in step and never meet.
Vector3 CarStart(int index) {
    return {12.0f * static_cast<float>(index % 10) - 54.0f, 1.0f,
            12.0f * static_cast<float>(index / 10) - 54.0f};
}

/// The same cars on Bullet alone.
class RawCars {
public:
    explicit RawCars(int count) {
        // The engine wheels' defaults, so the raw cars ride at the same height on the same springs.
        tuning.m_suspensionStiffness = 40.0f;
        tuning.m_suspensionCompression = 4.0f;
        tuning.m_suspensionDamping = 4.0f;
        tuning.m_maxSuspensionTravelCm = SUSPENSION * 100.0f;
        tuning.m_frictionSlip = 1.2f;
        tuning.m_maxSuspensionForce = 1e7f;
        world.setGravity(btVector3(0, -9.81f, 0));
        ground.setMargin(0.04f);
        groundBody = std::make_unique<btRigidBody>(0.0f, nullptr, &ground);
        groundBody->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(groundBody.get());
        btVector3 inertia;
        chassis.calculateLocalInertia(CAR_MASS, inertia);
        for (int i = 0; i < count; ++i) {
            const Vector3 at = CarStart(i);
            auto body = std::make_unique<btRigidBody>(CAR_MASS, nullptr, &chassis, inertia);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), &caster);
            vehicle->setCoordinateSystem(0, 1, 2);
            for (const Vector3& top : WHEEL_TOPS) {
                vehicle->addWheel(btVector3(top.x, top.y, top.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                  SUSPENSION, WHEEL_RADIUS, tuning, top.z > 0);
            }
            world.addAction(vehicle.get());
            bodies.push_back(std::move(body));
            vehicles.push_back(std::move(vehicle));
        }
    }
    ~RawCars() {
        for (auto& vehicle : vehicles) {
            world.removeAction(vehicle.get());
        }
        for (auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
        world.removeRigidBody(groundBody.get());
    }

    void Step() {
        for (auto& vehicle : vehicles) {
            const float force = HeldTorque(std::fabs(vehicle->getCurrentSpeedKmHour()) / 3.6f) / WHEEL_RADIUS;
            for (int wheel = 0; wheel < 4; ++wheel) {
                vehicle->applyEngineForce(force, wheel);
                vehicle->setSteeringValue(wheel < 2 ? STEER_DEGREES * 3.14159265f / 180.0f : 0.0f, wheel);
            }
        }
        world.stepSimulation(Time::FIXED_STEP, 0, Time::FIXED_STEP);
    }

private:
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btDefaultVehicleRaycaster caster{&world};
    btBoxShape ground{btVector3(100, 0.5f, 100)};
    btBoxShape chassis{btVector3(0.9f, 0.3f, 2.0f)};
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRigidBody> groundBody;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
};

template <class StepOnce>
double SecondsPerStep(benchmark::State& state, StepOnce step) {
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        step();
        spent += std::chrono::steady_clock::now() - begin;
    }
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
    return std::chrono::duration<double>(spent).count() / iterations;
}

double RawSecondsPerStep(benchmark::State& state, int count) {
    RawCars raw(count);
    // The raw scene runs as many steps as the engine's, after the engine's timed loop.
    const int64_t steps = state.iterations() > 0 ? state.iterations() : 1;
    for (int i = 0; i < WARM_STEPS; ++i) {
        raw.Step();
    }
    const auto begin = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < steps; ++i) {
        raw.Step();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
           static_cast<double>(steps);
}

/// One engine car of the circling scene: its body and its four wheels.
struct CirclingCar {
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};
};

/// The engine cars' driver: every wheel's torque for its car's speed, then one physics step.
void StepCircling(PhysicsWorld& world, std::vector<CirclingCar>& cars) {
    for (CirclingCar& car : cars) {
        const float torque = HeldTorque(car.body->Velocity().Magnitude());
        for (WheelCollider* wheel : car.wheels) {
            wheel->MotorTorque = torque;
        }
    }
    world.Step(Time::FIXED_STEP);
}

void WheelsCircling(benchmark::State& state) {
    Benchmarks::ResetLevelBenchWorld();
    const int count = static_cast<int>(state.range(0));
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().Size = {200, 1, 200};
    std::vector<CirclingCar> cars(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        SceneObject& car = SceneObject::Create("Car");
        car.GetTransform().SetPosition(CarStart(i));
        car.AddComponent<BoxCollider>().Size = CHASSIS_SIZE;
        Rigidbody& body = car.AddComponent<Rigidbody>();
        body.Mass = CAR_MASS;
        cars[static_cast<size_t>(i)].body = &body;
        int index = 0;
        for (const Vector3& top : WHEEL_TOPS) {
            SceneObject& wheelObject = SceneObject::Create("Wheel");
            wheelObject.GetTransform().SetParent(&car.GetTransform(), false);
            wheelObject.GetTransform().SetLocalPosition(top);
            WheelCollider& wheel = wheelObject.AddComponent<WheelCollider>();
            wheel.Radius = WHEEL_RADIUS;
            wheel.SuspensionDistance = SUSPENSION;
            wheel.SteerAngle = top.z > 0 ? STEER_DEGREES : 0.0f;
            cars[static_cast<size_t>(i)].wheels[index++] = &wheel;
        }
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    for (int i = 0; i < WARM_STEPS; ++i) {
        StepCircling(world, cars);
    }
    const int64_t allocationsBefore = Benchmarks::AllocationCount();
    const double engine = SecondsPerStep(state, [&world, &cars] { StepCircling(world, cars); });
    state.counters["allocs_per_step"] = Benchmarks::PerIteration(state, allocationsBefore);
    // Every car still on the ground at the end, or the figures are of falling boxes.
    state.counters["cars_on_ground"] = static_cast<double>(std::ranges::count_if(
        cars, [](const CirclingCar& car) { return car.body->GetTransform().Position().y > 0.0f; }));
    const double raw = RawSecondsPerStep(state, count);
    state.counters["raw_us"] = raw * 1e6;
    state.counters["ratio_to_raw"] = raw > 0 ? engine / raw : 0.0;
    state.counters["us_per_car"] = engine / count * 1e6;

    SceneManager::UnloadEverything();
    Lifecycle::ForgetAll();
    Physics::Reset();
}
BENCHMARK(WheelsCircling)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

/// One car of the town's traffic and the corner of its ring it heads for.
struct RouteCar {
    MainProject::BaseCarInputProvider* input = nullptr;
    Transform* transform = nullptr;
    float half = 0;  // half the ring's side, metres
    int corner = 0;
};

Vector3 Corner(float half, int corner) {
    const float xs[] = {half, half, -half, -half};
    const float zs[] = {half, -half, -half, half};
    return {xs[corner % 4], 0, zs[corner % 4]};
}

/// The route action's part: toward the next corner, the next one once within 10 m.
void SteerAlongRoutes(std::vector<RouteCar>& cars) {
    for (RouteCar& car : cars) {
        Vector3 toCorner = Corner(car.half, car.corner) - car.transform->Position();
        toCorner.y = 0;
        if (toCorner.Magnitude() < 10.0f) {
            car.corner = (car.corner + 1) % 4;
            toCorner = Corner(car.half, car.corner) - car.transform->Position();
            toCorner.y = 0;
        }
        const Vector3 heading = toCorner.Normalized();
        car.input->SetTransmissionState(MainProject::TransmissionState::Drive);
        car.input->SetSteerValue(heading.x);
        car.input->SetMotorValue(heading.z);
    }
}

/// A town of `count` shipped cars spread evenly along three rings (90, 70 and 50 m from the middle), about
/// 17 m apart for 100 cars; false without the car template.
bool BuildTown(int count, std::vector<RouteCar>& cars) {
    Benchmarks::ResetLevelBenchWorld();
    Content::SetRoot(TOWNHOLD_CONTENT_DIR);
    AssetDatabase::Clear();
    const auto* source = AssetDatabase::Load<Template>("templates/cars/Car");
    if (source == nullptr) {
        return false;
    }
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().Size = {200, 1, 200};
    cars.clear();
    const float halves[] = {90.0f, 70.0f, 50.0f};
    const float total = halves[0] + halves[1] + halves[2];
    int placed = 0;
    for (int ring = 0; ring < 3; ++ring) {
        const int onRing = ring < 2
                               ? static_cast<int>(static_cast<float>(count) * halves[ring] / total + 0.5f)
                               : count - placed;
        for (int i = 0; i < onRing; ++i) {
            RouteCar car;
            car.half = halves[ring];
            const float along = static_cast<float>(i) / static_cast<float>(onRing) * 4.0f;  // sides travelled
            const int side = static_cast<int>(along);
            const Vector3 from = Corner(car.half, side + 3);
            const Vector3 to = Corner(car.half, side);
            InstantiateParams at;
            at.position = from + (to - from) * (along - static_cast<float>(side)) + Vector3{0, 0.2f, 0};
            at.rotation = Quaternion::LookRotation(to - from);
            SceneObject& object = Instantiate(*source, at);
            car.input = object.GetComponent<MainProject::BaseCarInputProvider>();
            car.transform = &object.GetTransform();
            car.corner = side % 4;
            cars.push_back(car);
        }
        placed += onRing;
    }
    return true;
}

/// Seconds per frame of the town after a warm-up, over `frames` frames.
double TownSecondsPerFrame(std::vector<RouteCar>& cars, int frames) {
    for (int i = 0; i < WARM_STEPS; ++i) {
        SteerAlongRoutes(cars);
        FrameLoop::RunFrame(Time::FIXED_STEP);
    }
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        SteerAlongRoutes(cars);
        FrameLoop::RunFrame(Time::FIXED_STEP);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / frames;
}

void ForgetTown() {
    SceneManager::UnloadEverything();
    Lifecycle::ForgetAll();
    Physics::Reset();
}

void CarsOnRoutes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<RouteCar> cars;
    if (!BuildTown(count, cars)) {
        state.SkipWithError("templates/cars/Car is missing");
        return;
    }
    for (int i = 0; i < WARM_STEPS; ++i) {
        SteerAlongRoutes(cars);
        FrameLoop::RunFrame(Time::FIXED_STEP);
    }
    const int64_t allocationsBefore = Benchmarks::AllocationCount();
    const double engine = SecondsPerStep(state, [&cars] {
        SteerAlongRoutes(cars);
        FrameLoop::RunFrame(Time::FIXED_STEP);
    });
    state.counters["allocs_per_frame"] = Benchmarks::PerIteration(state, allocationsBefore);
    const int steps = static_cast<int>(state.iterations() > 0 ? state.iterations() : 1);
    ForgetTown();
    const double raw = RawSecondsPerStep(state, count);
    state.counters["raw_us"] = raw * 1e6;
    state.counters["ratio_to_raw"] = raw > 0 ? engine / raw : 0.0;
    state.counters["us_per_car"] = engine / count * 1e6;
    if (count > 10 && BuildTown(10, cars)) {
        const double ten = TownSecondsPerFrame(cars, steps);
        state.counters["ratio_to_10_cars"] = ten > 0 ? engine / ten : 0.0;
        ForgetTown();
    }
}
BENCHMARK(CarsOnRoutes)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
