#pragma once

#include <LinearMath/btTransform.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/nav/NavQueryLog.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDefaultVehicleRaycaster;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btRaycastVehicle;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTypedConstraint;
class dtNavMeshQuery;

namespace Engine {
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace Benchmarks {

/// A car of the game's scene: its body and its wheels.
struct TwinCar {
    Engine::Rigidbody* body = nullptr;
    std::vector<Engine::WheelCollider*> wheels;
};

/// What the libraries' own work costs for a town the game is running: the engine's physics world copied
/// object for object onto bare Bullet (the same shapes and poses, each unit's capsule body with a compound
/// of its own, each car's chassis on a four-wheel `btRaycastVehicle`), then, step for step, what the game
/// fed its world (every unit's velocity as the step began, every wheel's motor, brake and steering) and,
/// frame for frame, the navigation questions the game asked, put to Detour itself.
class ScaleTownTwin {
public:
    /// Copies the engine's world as it is now. Call before the frames to be recorded.
    ScaleTownTwin(const std::vector<Engine::Rigidbody*>& units, const std::vector<TwinCar>& cars,
                  size_t maxSteps, size_t maxQueries);
    ~ScaleTownTwin();
    ScaleTownTwin(const ScaleTownTwin&) = delete;
    ScaleTownTwin& operator=(const ScaleTownTwin&) = delete;

    /// Records what every later engine step starts with, and keeps the mesh's questions, until `Stop`.
    void Start();
    /// Closes one game frame of the recording.
    void EndFrame();
    void Stop();

    /// The recorded frames once more on the bare libraries; seconds per frame, without the first few
    /// (contacts forming afresh), split into the physics part (steps and ground rays) and Detour's.
    struct Figures {
        double bulletSeconds = 0.0;
        double detourSeconds = 0.0;
        double stepSeconds = 0.0;  ///< of the physics part, the world's steps alone
        double tickSeconds = 0.0;  ///< of those, inside Bullet's internal step (as `EngineTickSeconds`)
        int framesTimed = 0;
        int manifolds = 0;  ///< contact manifolds and broadphase pairs after the last frame
        int pairs = 0;
        int manifoldsAfterFirstStep = 0;
    };
    Figures Replay();

    const Engine::NavQueryLog& Log() const { return log; }
    /// The engine world's contact manifolds and broadphase pairs when the recording stopped.
    int EngineManifolds() const { return engineManifolds; }
    int EnginePairs() const { return enginePairs; }
    int EngineManifoldsAtStart() const { return engineManifoldsAtStart; }
    /// Seconds the engine's world spent inside Bullet's internal steps while recording.
    double EngineTickSeconds() const { return std::chrono::duration<double>(engineTicks).count(); }
    size_t StepsRecorded() const { return steps; }
    /// Steps the recording had no room for, and units whose body left the world meanwhile.
    size_t StepsLost() const { return stepsLost; }
    size_t UnitsLost() const { return unitsLost; }
    /// Bodies and plain objects copied, and vehicles built.
    size_t BodiesCopied() const { return bodies.size(); }
    size_t ObjectsCopied() const { return objects.size(); }
    size_t VehiclesBuilt() const { return vehicles.size(); }
    /// Shapes placed apart from their bodies that the copy moves along with them.
    size_t FollowersMoved() const { return followers.size(); }
    /// Joints copied, and joints of a kind the copy does not make.
    size_t JointsCopied() const { return joints.size(); }
    size_t JointsSkipped() const { return jointsSkipped; }

private:
    /// A shape of a body placed as an object of its own, and where it sits on its body.
    struct Follower {
        btCollisionObject* object = nullptr;
        const Engine::Rigidbody* engineBody = nullptr;
        btTransform offset = btTransform::getIdentity();
        btRigidBody* body = nullptr;
    };

    struct WheelControl {
        float force = 0.0f;  ///< newtons at the contact
        float brake = 0.0f;  ///< newtons at the contact
        float steer = 0.0f;  ///< radians
    };

    static void BeforeEngineStep(btDynamicsWorld* world, float seconds);
    static void AfterEngineStep(btDynamicsWorld* world, float seconds);
    static void BeforeRawStep(btDynamicsWorld* world, float seconds);
    static void AfterRawStep(btDynamicsWorld* world, float seconds);
    void Record();
    void CopyWorld(const std::vector<Engine::Rigidbody*>& units, const std::vector<TwinCar>& cars);
    void CopyJoints(btDiscreteDynamicsWorld& engine);
    btCollisionShape* Clone(const btCollisionShape& shape);
    void BuildVehicle(btRigidBody& chassis, const btRigidBody& engineChassis, const TwinCar& car);
    void StepRaw(size_t step);
    void AskDetour(size_t first, size_t end);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btDefaultVehicleRaycaster> caster;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  ///< the clones this copy owns
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::unordered_map<const btRigidBody*, btRigidBody*> copiedBodies;  ///< engine body to its copy
    std::unordered_map<const Engine::Rigidbody*, std::pair<const btRigidBody*, btRigidBody*>> copiedByEngine;
    std::vector<Follower> pendingFollowers;
    std::vector<Follower> followers;
    size_t jointsSkipped = 0;
    int engineManifolds = 0;
    int enginePairs = 0;
    int engineManifoldsAtStart = 0;
    std::chrono::steady_clock::duration stepping{};  ///< inside the copy's world steps
    std::chrono::steady_clock::duration rawTicks{};  ///< inside the copy's internal steps
    std::chrono::steady_clock::duration engineTicks{};
    std::chrono::steady_clock::time_point tickBegin;
    std::vector<btRigidBody*> rawUnits;
    std::vector<float> feetHeights;          ///< per unit: its feet above its body's origin, metres
    std::vector<btRaycastVehicle*> rawCars;  ///< null where a car had no body in the world

    /// Engine bodies by their Bullet object: a unit's index, or a car's as -1 - index.
    std::unordered_map<const btCollisionObject*, int> engineBodies;
    std::vector<const TwinCar*> engineCars;
    std::vector<float> unitVelocities;   ///< x, y, z per unit per step
    std::vector<WheelControl> controls;  ///< per wheel of every car per step
    std::vector<size_t> carWheelStart;   ///< each car's first wheel in a step's controls
    size_t wheelsPerStep = 0;
    std::vector<uint8_t> seen;         ///< per unit: its body was in the world at this step
    std::vector<size_t> frameSteps;    ///< steps recorded by the end of each frame
    std::vector<size_t> frameQueries;  ///< questions kept by the end of each frame
    size_t maxSteps = 0;
    size_t steps = 0;
    size_t stepsLost = 0;
    size_t unitsLost = 0;
    float groundRaise = 0.1f;  ///< the ground ray starts this far above a unit's feet, metres
    float groundCheck = 0.2f;  ///< and reaches this far below them, metres
    Engine::NavQueryLog log;
    dtNavMeshQuery* query = nullptr;
};

}  // namespace Benchmarks
