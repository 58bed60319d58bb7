#pragma once

#include <LinearMath/btTransform.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "BenchSupport.h"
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

/// What the libraries' own work costs for a town the game is running: the engine's physics world mirrored
/// object for object onto bare Bullet, step for step, for as long as the recording lasts. At the start of
/// every engine step the mirror notes what the game changed since the last one: objects that came into
/// the world or left it (a body the engine rebuilt comes back as a fresh copy, as its contacts start
/// afresh there too), joints made and removed, bodies the game placed or whose velocity or forces it set,
/// shapes it moved by hand, and every wheel's motor, brake and steering. The copy's bodies keep their
/// contacts from step to step as the engine's do. Each unit's capsule body has a compound of its own;
/// each car's chassis runs on a four-wheel `btRaycastVehicle`. Frame for frame, the navigation questions
/// the game asked are kept too, to be put to Detour itself.
class ScaleTownTwin {
public:
    /// `units` get a ground ray per step in the replay; `cars` a raw vehicle.
    ScaleTownTwin(const std::vector<Engine::Rigidbody*>& units, const std::vector<TwinCar>& cars,
                  size_t maxSteps, size_t maxQueries);
    ~ScaleTownTwin();
    ScaleTownTwin(const ScaleTownTwin&) = delete;
    ScaleTownTwin& operator=(const ScaleTownTwin&) = delete;

    /// Records every later engine step, and keeps the mesh's questions, until `Stop`.
    void Start();
    /// Closes one game frame of the recording.
    void EndFrame();
    void Stop();

    /// The recorded frames once more on the bare libraries; seconds per frame, without the first few
    /// (the copy's contacts forming), split into the physics part (steps and ground rays) and Detour's.
    struct Figures {
        double bulletSeconds = 0.0;
        double detourSeconds = 0.0;
        double stepSeconds = 0.0;  ///< of the physics part, the world's steps alone
        double tickSeconds = 0.0;  ///< of those, inside Bullet's internal step (as `EngineTickSeconds`)
        int framesTimed = 0;
        int manifolds = 0;  ///< contact manifolds and broadphase pairs after the last frame
        int pairs = 0;
        int objects = 0;  ///< collision objects and joints in the copy after the last frame
        int joints = 0;
        int manifoldsAfterFirstStep = 0;
    };
    Figures Replay();

    const Engine::NavQueryLog& Log() const { return log; }
    /// The engine world when the recording stopped: its contact manifolds, broadphase pairs, collision
    /// objects and joints.
    int EngineManifolds() const { return engineManifolds; }
    int EnginePairs() const { return enginePairs; }
    int EngineObjects() const { return engineObjects; }
    int EngineJoints() const { return engineJoints; }
    /// Of the engine's moving bodies then, those slower than Bullet's own sleeping thresholds: what
    /// sleeping would leave out of the simulation.
    int EngineMovingBodies() const { return engineMoving; }
    int EngineBodiesAtRest() const { return engineAtRest; }
    int EngineManifoldsAtStart() const { return engineManifoldsAtStart; }
    /// Seconds the engine's world spent inside Bullet's internal steps while recording, the mirror's own
    /// noting left out.
    double EngineTickSeconds() const { return std::chrono::duration<double>(engineTicks).count(); }
    /// What the mirror's noting cost inside the game's frames: to be taken off the game's figures.
    double OverheadSeconds() const { return std::chrono::duration<double>(overhead).count(); }
    int64_t OverheadAllocations() const { return overheadAllocations; }
    size_t StepsRecorded() const { return steps; }
    /// Steps the recording had no room for.
    size_t StepsLost() const { return stepsLost; }

    /// What the mirror noted.
    struct Changes {
        size_t objectsAdded = 0;  ///< the first step's objects included
        size_t objectsRemoved = 0;
        size_t objectsRebuilt = 0;  ///< left and came back at once (a rebuilt body, a new shape)
        size_t jointsAdded = 0;
        size_t jointsRemoved = 0;
        size_t jointsSkipped = 0;  ///< of a kind the copy does not make
        size_t placed = 0;         ///< poses the game wrote, moved shapes included
        size_t velocitiesSet = 0;
        size_t forcesSet = 0;
        size_t vehicles = 0;
    };
    const Changes& Noted() const { return noted; }

private:
    /// An engine object and its copy as of the last step noted.
    struct Mirror {
        btCollisionObject* copy = nullptr;
        btRigidBody* copyBody = nullptr;  ///< the copy as a body, for a moving body
        int proxyId = -1;                 ///< the engine's broadphase proxy: a new one, a new life
        const btCollisionShape* shape = nullptr;
        int flags = 0;
        int group = 0;
        int mask = 0;
        float inverseMass = 0.0f;
        btVector3 gravity;
        int role = 0;      ///< a unit's index, a car's as -1 - index, or `NO_ROLE`
        btTransform pose;  ///< after the last step (a moving body) or as last noted (a shape)
        btVector3 linear;  ///< after the last step, a moving body's
        btVector3 angular;
        size_t stamp = 0;  ///< the last step it was seen in the engine's world
    };
    struct JointMirror {
        btTypedConstraint* copy = nullptr;
        btRigidBody* a = nullptr;  ///< the copies it joins
        btRigidBody* b = nullptr;
        size_t stamp = 0;
    };
    /// A change of the copy's make-up at the start of a step, in the order noted.
    struct Change {
        enum class Kind : uint8_t { AddObject, RemoveObject, AddJoint, RemoveJoint };
        size_t step = 0;
        Kind kind = Kind::AddObject;
        bool linkedPass = false;  ///< a joint's bodies pass through each other
        int group = 0;
        int mask = 0;
        int role = 0;
        btCollisionObject* object = nullptr;
        btTypedConstraint* joint = nullptr;
    };
    struct Placement {
        size_t step = 0;
        btCollisionObject* object = nullptr;
        btTransform pose;
    };
    struct Push {
        size_t step = 0;
        btRigidBody* body = nullptr;
        btVector3 linear;   ///< a velocity, or a force
        btVector3 angular;  ///< an angular velocity, or a torque
    };
    struct WheelControl {
        float force = 0.0f;  ///< newtons at the contact
        float brake = 0.0f;  ///< newtons at the contact
        float steer = 0.0f;  ///< radians
    };

    static constexpr int NO_ROLE = 1 << 30;

    static void BeforeEngineStep(btDynamicsWorld* world, float seconds);
    static void AfterEngineStep(btDynamicsWorld* world, float seconds);
    static void BeforeRawStep(btDynamicsWorld* world, float seconds);
    static void AfterRawStep(btDynamicsWorld* world, float seconds);
    void Record();
    void NoteObjects();
    void NoteJoints();
    void NoteAfterStep();
    void CountResting(const btDiscreteDynamicsWorld& engine);
    void AddCopy(const btCollisionObject& source, Mirror& mirror);
    btTypedConstraint* CopyJoint(btTypedConstraint& source, btRigidBody& a, btRigidBody& b);
    btRigidBody& CopyOf(const btRigidBody& engineBody) const;
    btCollisionShape* Clone(const btCollisionShape& shape);
    void BuildVehicle(btRigidBody& chassis, const btRigidBody& engineChassis, size_t car);
    void Apply(const Change& change);
    void StepRaw(size_t step);
    void AskDetour(size_t first, size_t end);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btDefaultVehicleRaycaster> caster;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;    ///< the clones this copy owns
    std::vector<std::unique_ptr<btCollisionObject>> objects;  ///< every copy made, in or out of the world
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    std::unordered_map<const Engine::Rigidbody*, int> roles;  ///< the units' and cars' bodies
    std::unordered_map<const btCollisionObject*, Mirror> mirrors;
    std::unordered_map<const btTypedConstraint*, JointMirror> jointMirrors;
    std::vector<std::pair<const btRigidBody*, Mirror*>> moving;  ///< this step's moving bodies
    std::vector<const btCollisionObject*> gone;
    std::vector<const btTypedConstraint*> goneJoints;
    std::vector<Change> changes;
    std::vector<Placement> placements;
    std::vector<Push> velocities;
    std::vector<Push> forces;
    Changes noted;
    /// How far the replay has read each list.
    struct Cursors {
        size_t changes = 0;
        size_t placements = 0;
        size_t velocities = 0;
        size_t forces = 0;
    };
    Cursors read;

    size_t engineObjects = 0;
    int engineManifolds = 0;
    int enginePairs = 0;
    int engineJoints = 0;
    int engineMoving = 0;
    int engineAtRest = 0;
    int engineManifoldsAtStart = 0;
    ThreadCpuClock::duration stepping{};  ///< inside the copy's world steps
    ThreadCpuClock::duration rawTicks{};  ///< inside the copy's internal steps
    ThreadCpuClock::duration engineTicks{};
    ThreadCpuClock::duration overhead{};
    int64_t overheadAllocations = 0;
    ThreadCpuClock::time_point tickBegin;

    std::vector<btRigidBody*> rawUnits;      ///< each unit's body in the copy now, or null
    std::vector<float> feetHeights;          ///< per unit: its feet above its body's origin, metres
    std::vector<btRaycastVehicle*> rawCars;  ///< null where a car had no body in the world
    std::vector<const TwinCar*> engineCars;
    std::vector<WheelControl> controls;  ///< per wheel of every car per step
    std::vector<size_t> carWheelStart;   ///< each car's first wheel in a step's controls
    size_t wheelsPerStep = 0;
    std::vector<size_t> frameSteps;    ///< steps recorded by the end of each frame
    std::vector<size_t> frameQueries;  ///< questions kept by the end of each frame
    size_t maxSteps = 0;
    size_t steps = 0;
    size_t stepsLost = 0;
    bool recording = false;
    float groundRaise = 0.1f;  ///< the ground ray starts this far above a unit's feet, metres
    float groundCheck = 0.2f;  ///< and reaches this far below them, metres
    Engine::NavQueryLog log;
    dtNavMeshQuery* query = nullptr;
};

}  // namespace Benchmarks
