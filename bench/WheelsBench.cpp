// The engine's simulated wheels beside bare Bullet: cars of four wheels (two steered) circling on flat
// ground, one physics step per iteration. The raw scene is the same chassis boxes on Bullet's own
// ray-cast vehicle with its default caster, over a static ground body, the same motor and steering
// every step. `ratio_to_raw` is the engine's step over the raw one, measured in the same run.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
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
constexpr int WARM_STEPS = 100;
const Vector3 CHASSIS_SIZE{1.8f, 0.6f, 4.0f};
const Vector3 WHEEL_TOPS[] = {
    {-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};

/// Cars on a grid 12 m apart, so their circles do not meet.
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
            for (int wheel = 0; wheel < 4; ++wheel) {
                vehicle->applyEngineForce(MOTOR_TORQUE / WHEEL_RADIUS, wheel);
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

void WheelsCircling(benchmark::State& state) {
    Benchmarks::ResetLevelBenchWorld();
    const int count = static_cast<int>(state.range(0));
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().Size = {200, 1, 200};
    for (int i = 0; i < count; ++i) {
        SceneObject& car = SceneObject::Create("Car");
        car.GetTransform().SetPosition(CarStart(i));
        car.AddComponent<BoxCollider>().Size = CHASSIS_SIZE;
        car.AddComponent<Rigidbody>().Mass = CAR_MASS;
        for (const Vector3& top : WHEEL_TOPS) {
            SceneObject& wheelObject = SceneObject::Create("Wheel");
            wheelObject.GetTransform().SetParent(&car.GetTransform(), false);
            wheelObject.GetTransform().SetLocalPosition(top);
            WheelCollider& wheel = wheelObject.AddComponent<WheelCollider>();
            wheel.Radius = WHEEL_RADIUS;
            wheel.SuspensionDistance = SUSPENSION;
            wheel.MotorTorque = MOTOR_TORQUE;
            wheel.SteerAngle = top.z > 0 ? STEER_DEGREES : 0.0f;
        }
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    for (int i = 0; i < WARM_STEPS; ++i) {
        world.Step(Time::FIXED_STEP);
    }
    const int64_t allocationsBefore = Benchmarks::AllocationCount();
    const double engine = SecondsPerStep(state, [&world] { world.Step(Time::FIXED_STEP); });
    state.counters["allocs_per_step"] = Benchmarks::PerIteration(state, allocationsBefore);
    const double raw = RawSecondsPerStep(state, count);
    state.counters["raw_us"] = raw * 1e6;
    state.counters["ratio_to_raw"] = raw > 0 ? engine / raw : 0.0;
    state.counters["us_per_car"] = engine / count * 1e6;

    SceneManager::UnloadEverything();
    Lifecycle::ForgetAll();
    Physics::Reset();
}
BENCHMARK(WheelsCircling)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
