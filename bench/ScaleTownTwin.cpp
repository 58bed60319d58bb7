/*
 * Records what the game does to its Bullet world and its navigation mesh, then replays it on a
 * plain Bullet world and a plain Detour query, so that the engine's cost can be set beside that of
 * the bare libraries. Tick callbacks on the engine's world compare it, step by step, with mirrors
 * of its objects and joints, and append the differences to lists tagged with the step number.
 * Replay walks those lists in the same order and times the work. The order of calls is construct,
 * Start, one EndFrame per game frame, Stop, Replay. The copies are built while recording but enter
 * the raw world during the replay.
 */
#include "ScaleTownTwin.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "BenchSupport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/vehicle/WheelCollider.h"

namespace Benchmarks {
namespace {

// Processor time of this thread: the game and its copy compare fairly on a busy machine.
using Clock = ThreadCpuClock;

constexpr size_t SETTLE_FRAMES = 5;  // the copy's first frames form every contact afresh: untimed
constexpr int MAX_POLYS = 2048;      // as the game's mesh: polygons along one path
constexpr int MAX_CORNERS = 2048;    // corners of one path
constexpr int MAX_NODES = 4096;      // search nodes of one query
constexpr float DEGREES = 3.14159265f / 180.0f;
// Room made before recording, per step: the velocities and poses the game writes, and the changes.
constexpr size_t VELOCITIES_PER_STEP = 2048;
constexpr size_t PLACEMENTS_PER_STEP = 1024;
constexpr size_t CHANGES_PER_STEP = 64;
// A reserve and not a limit: further objects are still mirrored, at the price of allocations
// inside the game's frames.
constexpr size_t MIRRORED_OBJECTS = 16384;
// A force left after taking gravity off smaller than this share of the body's weight is rounding.
constexpr float FORCE_ROUNDING = 1e-5f;

double Seconds(Clock::duration spent) {
    return std::chrono::duration<double>(spent).count();
}

btVector3 ToBullet(Engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

// The comparison is exact on purpose. A pose nobody wrote to since the last step is still bit for
// bit the one noted, so the smallest difference means that the game placed the object.
bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

/// Copies a body's simulation settings (mass, inertia, damping, gravity, factors, material, pose and
/// velocities) onto another.
void CopyBodySettings(const btRigidBody& from, btRigidBody& to) {
    // Bullet keeps inverses, while setMassProps takes mass and inertia. A zero inverse stands for
    // an axis that cannot turn and is passed on as zero, which Bullet turns back into a zero
    // inverse: 0.25 becomes an inertia of 4, and 0 stays 0.
    const btScalar inverseMass = from.getInvMass();
    const btVector3 inverseInertia = from.getInvInertiaDiagLocal();
    const btVector3 inertia(inverseInertia.x() != 0 ? 1 / inverseInertia.x() : 0,
                            inverseInertia.y() != 0 ? 1 / inverseInertia.y() : 0,
                            inverseInertia.z() != 0 ? 1 / inverseInertia.z() : 0);
    // Each body falls by its own gravity, as the engine's do; the world's pulls nothing.
    to.setFlags(from.getFlags());
    to.setMassProps(inverseMass != 0 ? 1 / inverseMass : 0, inertia);
    // Comes after the mass, because Bullet multiplies this acceleration by the body's mass to get
    // the force it applies at each step.
    to.setGravity(from.getGravity());
    to.setDamping(from.getLinearDamping(), from.getAngularDamping());
    to.setSleepingThresholds(from.getLinearSleepingThreshold(), from.getAngularSleepingThreshold());
    to.setLinearFactor(from.getLinearFactor());
    to.setAngularFactor(from.getAngularFactor());
    to.setFriction(from.getFriction());
    to.setRollingFriction(from.getRollingFriction());
    to.setRestitution(from.getRestitution());
    // setMassProps switches the static flag according to the mass, so the source's flags are
    // written after it to have the last word.
    to.setCollisionFlags(from.getCollisionFlags());
    to.setWorldTransform(from.getWorldTransform());
    to.setInterpolationWorldTransform(from.getWorldTransform());
    to.setLinearVelocity(from.getLinearVelocity());
    to.setAngularVelocity(from.getAngularVelocity());
    to.setInterpolationLinearVelocity(from.getLinearVelocity());
    to.setInterpolationAngularVelocity(from.getAngularVelocity());
    // Forced, since the plain setter refuses to leave the states that disable sleeping or
    // simulation.
    to.forceActivationState(from.getActivationState());
    to.setDeactivationTime(from.getDeactivationTime());
    to.setCcdMotionThreshold(from.getCcdMotionThreshold());
    to.setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
    // The inertia in world space depends on both the local inertia and the rotation, so it is
    // worked out once both are in place.
    to.updateInertiaTensor();
}

// Zero inverse mass marks static bodies and those moved by hand. Null is accepted because
// btRigidBody::upcast gives null for a plain collision object.
bool Moves(const btRigidBody* body) {
    return body != nullptr && body->getInvMass() != 0;
}

}  // namespace

// Units and cars share one map of roles: unit i gets i, car i gets -1 - i, so car 0 is -1 and car
// 2 is -3. Code further down takes a negative role for a car, so NO_ROLE must not be negative.
ScaleTownTwin::ScaleTownTwin(const std::vector<Engine::Rigidbody*>& units, const std::vector<TwinCar>& cars,
                             size_t maxStepCount, size_t maxQueries)
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())),
      caster(std::make_unique<btDefaultVehicleRaycaster>(world.get())),
      maxSteps(maxStepCount) {
    btDiscreteDynamicsWorld& engine = Engine::PhysicsWorld::Get().Dynamics();
    world->setGravity(engine.getGravity());
    // Decides whether Bullet recomputes the bounding boxes of inactive objects at each step. It
    // has to match the game's world, or the two would do different amounts of work.
    world->setForceUpdateAllAabbs(engine.getForceUpdateAllAabbs());
    // The same call stores the pointer to this twin as the world's user info, from which the
    // static callbacks find their way back. The last argument picks the callback before the tick
    // (true) or after it (false).
    world->setInternalTickCallback(&ScaleTownTwin::BeforeRawStep, this, true);
    world->setInternalTickCallback(&ScaleTownTwin::AfterRawStep, this, false);
    for (size_t i = 0; i < units.size(); ++i) {
        roles.emplace(units[i], static_cast<int>(i));
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        roles.emplace(cars[i].body, -1 - static_cast<int>(i));
        // Points into the caller's vector, which must therefore stay alive and unmoved while
        // recording.
        engineCars.push_back(&cars[i]);
        // Wheels of one step lie in one flat row. Cars with 4, 6 and 4 wheels start at 0, 4 and
        // 10, and the row is 14 long.
        carWheelStart.push_back(wheelsPerStep);
        wheelsPerStep += cars[i].wheels.size();
    }
    rawUnits.assign(units.size(), nullptr);
    rawCars.assign(cars.size(), nullptr);
    feetHeights.assign(units.size(), 0.0f);
    // Room for the whole recording, so that noting seldom allocates inside the game's frames.
    mirrors.reserve(MIRRORED_OBJECTS);
    jointMirrors.reserve(MIRRORED_OBJECTS);
    moving.reserve(MIRRORED_OBJECTS);
    objects.reserve(MIRRORED_OBJECTS);
    changes.reserve(maxSteps * CHANGES_PER_STEP + MIRRORED_OBJECTS);
    velocities.reserve(maxSteps * VELOCITIES_PER_STEP);
    placements.reserve(maxSteps * PLACEMENTS_PER_STEP);
    // Sized and not just reserved, because Record writes by index: with 14 wheels per step, step 3
    // begins at element 42.
    controls.resize(maxSteps * wheelsPerStep);
    frameSteps.reserve(maxSteps);
    frameQueries.reserve(maxSteps);
    log.Keep(maxQueries);
    // Without a mesh, or if the query cannot be set up, query stays null and AskDetour does
    // nothing. The query reads the game's own mesh, so that mesh must remain loaded until the
    // replay is over.
    if (const dtNavMesh* mesh = Engine::NavMesh::DetourMesh()) {
        query = dtAllocNavMeshQuery();
        if (query != nullptr && dtStatusFailed(query->init(mesh, MAX_NODES))) {
            dtFreeNavMeshQuery(query);
            query = nullptr;
        }
    }
}

// Stop comes first so that the engine's world no longer calls into this object. The raw world is
// then emptied, so that its destructor finds no copy left to touch, whichever is destroyed first.
ScaleTownTwin::~ScaleTownTwin() {
    Stop();
    dtFreeNavMeshQuery(query);
    // Joints go before bodies, because removing a constraint also takes its reference off the two
    // bodies it links. Walking from the end keeps the index valid as the array shrinks.
    for (int i = world->getNumConstraints() - 1; i >= 0; --i) {
        world->removeConstraint(world->getConstraint(i));
    }
    for (auto& vehicle : vehicles) {
        world->removeAction(vehicle.get());
    }
    btCollisionObjectArray& all = world->getCollisionObjectArray();
    // Removal shortens this very array, so the loop takes the last object until none is left.
    while (all.size() > 0) {
        btCollisionObject* object = all[all.size() - 1];
        if (btRigidBody* body = btRigidBody::upcast(object)) {
            world->removeRigidBody(body);
        } else {
            world->removeCollisionObject(object);
        }
    }
}

// Takes over the tick callbacks and the user info of the engine's world. A Bullet world holds one
// callback for each side of the tick, so another user of them would be displaced.
void ScaleTownTwin::Start() {
    btDiscreteDynamicsWorld& engine = Engine::PhysicsWorld::Get().Dynamics();
    engineManifoldsAtStart = engine.getDispatcher()->getNumManifolds();
    engine.setInternalTickCallback(&ScaleTownTwin::BeforeEngineStep, this, true);
    engine.setInternalTickCallback(&ScaleTownTwin::AfterEngineStep, this, false);
    Engine::NavMesh::AttachQueryLog(&log);
    recording = true;
}

void ScaleTownTwin::Stop() {
    if (Engine::PhysicsWorld* engine = Engine::PhysicsWorld::Existing()) {
        btDiscreteDynamicsWorld& dynamics = engine->Dynamics();
        // True while this twin is still attached. Once the callbacks are cleared the user info is
        // null, so a second call, such as the one from the destructor, leaves the figures of the
        // first untouched.
        if (dynamics.getWorldUserInfo() == this) {
            // Read before detaching, while the engine's world still holds the state that the end
            // of the replay is compared with.
            engineManifolds = dynamics.getDispatcher()->getNumManifolds();
            enginePairs = dynamics.getPairCache()->getNumOverlappingPairs();
            engineObjects = static_cast<size_t>(dynamics.getNumCollisionObjects());
            engineJoints = dynamics.getNumConstraints();
            CountResting(dynamics);
            dynamics.setInternalTickCallback(nullptr, nullptr, true);
            dynamics.setInternalTickCallback(nullptr, nullptr, false);
        }
    }
    Engine::NavMesh::AttachQueryLog(nullptr);
    recording = false;
}

// Counts the moving bodies and those slow enough to sleep, whether or not they do. The thresholds
// are Bullet's defaults and not the body's own, so bodies with other settings are measured by the
// same rule.
void ScaleTownTwin::CountResting(const btDiscreteDynamicsWorld& engine) {
    // Bullet's defaults for a body let sleep: metres and radians per second.
    const btRigidBody::btRigidBodyConstructionInfo defaults(1, nullptr, nullptr);
    engineMoving = 0;
    engineAtRest = 0;
    const btCollisionObjectArray& all = engine.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btRigidBody* body = btRigidBody::upcast(all[i]);
        if (!Moves(body)) {
            continue;
        }
        ++engineMoving;
        const btScalar linear = defaults.m_linearSleepingThreshold;
        const btScalar angular = defaults.m_angularSleepingThreshold;
        // Squares are compared to spare the roots. With Bullet's default of 0.8 for linear speed,
        // a body at 0.5 gives 0.25 < 0.64 and passes, provided that its spin passes too.
        engineAtRest += body->getLinearVelocity().length2() < linear * linear &&
                                body->getAngularVelocity().length2() < angular * angular
                            ? 1
                            : 0;
    }
}

// Stores running totals, not counts per frame. Totals of 2, 2 and 5 mean that the second frame had
// no step and the third ran steps 2, 3 and 4. Once the reserved room is full, further frames are
// left out instead of allocating.
void ScaleTownTwin::EndFrame() {
    if (frameSteps.size() < frameSteps.capacity()) {
        frameSteps.push_back(steps);
        frameQueries.push_back(log.queries.size());
    }
}

// The tick's start is read after Record, so that noting counts as overhead and not as engine time.
// The overhead is kept apart so that it can be taken off a frame's time.
void ScaleTownTwin::BeforeEngineStep(btDynamicsWorld* engine, float /*seconds*/) {
    auto* twin = static_cast<ScaleTownTwin*>(engine->getWorldUserInfo());
    const int64_t allocations = AllocationCount();
    const Clock::time_point begin = Clock::now();
    twin->Record();
    twin->tickBegin = Clock::now();
    twin->overhead += twin->tickBegin - begin;
    twin->overheadAllocations += AllocationCount() - allocations;
}

void ScaleTownTwin::AfterEngineStep(btDynamicsWorld* engine, float /*seconds*/) {
    auto* twin = static_cast<ScaleTownTwin*>(engine->getWorldUserInfo());
    // Read before NoteAfterStep, for the same reason: the engine's tick ends here and what follows
    // is overhead.
    const Clock::time_point begin = Clock::now();
    twin->engineTicks += begin - twin->tickBegin;
    twin->NoteAfterStep();
    twin->overhead += Clock::now() - begin;
}

// tickBegin is shared with the engine's callbacks, so a raw step must not run inside an engine
// step.
void ScaleTownTwin::BeforeRawStep(btDynamicsWorld* raw, float /*seconds*/) {
    static_cast<ScaleTownTwin*>(raw->getWorldUserInfo())->tickBegin = Clock::now();
}

void ScaleTownTwin::AfterRawStep(btDynamicsWorld* raw, float /*seconds*/) {
    auto* twin = static_cast<ScaleTownTwin*>(raw->getWorldUserInfo());
    twin->rawTicks += Clock::now() - twin->tickBegin;
}

// Runs just before the engine's tick. Whatever is noted gets the current value of steps, which is
// raised at the very end, so the first recorded step is 0. Objects come before joints, because
// joints look up the copies of their bodies.
void ScaleTownTwin::Record() {
    if (!recording) {
        return;
    }
    if (steps >= maxSteps) {
        // From here on the copy could no longer follow: the recording ends.
        ++stepsLost;
        return;
    }
    NoteObjects();
    NoteJoints();
    // The cursor moves through cars and wheels in the order in which the constructor laid out
    // carWheelStart, which StepRaw relies on.
    WheelControl* control = controls.data() + steps * wheelsPerStep;
    for (const TwinCar* car : engineCars) {
        for (const Engine::WheelCollider* wheel : car->wheels) {
            // Bullet's vehicle takes a force at the tyre, so torque is divided by the radius: 300
            // on a wheel of radius 0.5 gives 600. The radius must not be zero. Steering goes from
            // degrees to radians, 30 becoming about 0.52.
            control->force = wheel->MotorTorque / wheel->Radius;
            control->brake = wheel->BrakeTorque / wheel->Radius;
            control->steer = wheel->SteerAngle * DEGREES;
            ++control;
        }
    }
    ++steps;
}

// Compares the engine's objects with their mirrors and records what changed between ticks. Those
// met get this step's stamp, and a mirror left with an older stamp belongs to an object that has
// gone.
void ScaleTownTwin::NoteObjects() {
    const size_t stamp = steps + 1;
    moving.clear();
    const btCollisionObjectArray& all = Engine::PhysicsWorld::Get().Dynamics().getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject& source = *all[i];
        const btRigidBody* body = btRigidBody::upcast(&source);
        const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
        // A proxy belongs to one stay in the world, so a different id reveals an object that left
        // and came back between two steps, or a new one at the address of an old one.
        const int proxyId = proxy != nullptr ? proxy->m_uniqueId : -1;
        const int group = proxy != nullptr ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
        const int mask = proxy != nullptr ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
        const float inverseMass = body != nullptr ? body->getInvMass() : 0.0f;
        const btVector3 gravity = body != nullptr ? body->getGravity() : btVector3(0, 0, 0);
        auto [found, fresh] = mirrors.try_emplace(&source);
        Mirror& mirror = found->second;
        if (!fresh &&
            (mirror.proxyId != proxyId || mirror.shape != source.getCollisionShape() ||
             mirror.flags != source.getCollisionFlags() || mirror.group != group || mirror.mask != mask ||
             mirror.inverseMass != inverseMass || mirror.gravity != gravity)) {
            // Out of the world and back (its contacts gone with it), or a shape or kind of its own now.
            Change removal;
            removal.step = steps;
            removal.kind = Change::Kind::RemoveObject;
            removal.object = mirror.copy;
            removal.role = mirror.role;
            changes.push_back(removal);
            ++noted.objectsRebuilt;
            // Treated as new from here on, so the branch below makes another copy. The old copy
            // stays in objects, because changes already recorded point at it.
            fresh = true;
        }
        mirror.stamp = stamp;
        if (fresh) {
            mirror.proxyId = proxyId;
            mirror.shape = source.getCollisionShape();
            mirror.flags = source.getCollisionFlags();
            mirror.group = group;
            mirror.mask = mask;
            mirror.inverseMass = inverseMass;
            mirror.gravity = gravity;
            AddCopy(source, mirror);
        } else if (!SameTransform(source.getWorldTransform(), mirror.pose)) {
            // Placed by the game since the last step (a moving body), or moved by hand (a shape).
            placements.push_back({steps, mirror.copy, source.getWorldTransform()});
            ++noted.placed;
        }
        if (!Moves(body)) {
            // NoteAfterStep refreshes moving bodies alone, so the pose of a fixed or hand-moved
            // shape is brought up to date here. Otherwise one move would be recorded again at the
            // next steps.
            mirror.pose = source.getWorldTransform();
            continue;
        }
        // NoteAfterStep uses this pointer after the tick, so mirrors has to be a map that keeps
        // its elements in place when others are added or erased.
        moving.emplace_back(body, &mirror);
        if (mirror.role < 0) {
            continue;  // a car's chassis moves by its raw vehicle's wheels
        }
        // A fresh copy already received the velocities in CopyBodySettings. For the others, a
        // difference from what the last tick left is the game's own write.
        if (!fresh &&
            (body->getLinearVelocity() != mirror.linear || body->getAngularVelocity() != mirror.angular)) {
            velocities.push_back(
                {steps, mirror.copyBody, body->getLinearVelocity(), body->getAngularVelocity()});
            ++noted.velocitiesSet;
        }
        // What the game pushed with, its weight (already on it for this step) taken off.
        const btVector3 weight = body->getGravity() * (1 / inverseMass) * body->getLinearFactor();
        // For a body of 80 kg under 9.81, the weight is 784.8 downwards. If the total is that plus
        // 100 sideways, the sideways 100 remains. The replay's step adds the weight again by
        // itself, so keeping it here would count it twice.
        const btVector3 force = body->getTotalForce() - weight;
        // The tolerance grows with the weight: for 784.8 it is about 0.008. The added 1 keeps it
        // above zero for a body without gravity.
        const btScalar rounding = FORCE_ROUNDING * (weight.length() + 1);
        if (force.length2() > rounding * rounding || body->getTotalTorque().length2() > 0) {
            forces.push_back({steps, mirror.copyBody, force, body->getTotalTorque()});
            ++noted.forcesSet;
        }
    }
    // Collected first and erased afterwards, since erasing an element would invalidate the
    // iterator of the loop over the map.
    gone.clear();
    for (const auto& [source, mirror] : mirrors) {
        if (mirror.stamp != stamp) {
            gone.push_back(source);
        }
    }
    // These objects may have been freed by now, so the pointers serve as keys and are not
    // followed.
    for (const btCollisionObject* source : gone) {
        const Mirror& mirror = mirrors.at(source);
        Change removal;
        removal.step = steps;
        removal.kind = Change::Kind::RemoveObject;
        removal.object = mirror.copy;
        removal.role = mirror.role;
        changes.push_back(removal);
        ++noted.objectsRemoved;
        mirrors.erase(source);
    }
}

void ScaleTownTwin::AddCopy(const btCollisionObject& source, Mirror& mirror) {
    const btRigidBody* sourceBody = btRigidBody::upcast(&source);
    const auto* engineBody = source.getUserIndex() == Engine::PhysicsWorld::KIND_BODY
                                 ? static_cast<const Engine::Rigidbody*>(source.getUserPointer())
                                 : nullptr;
    // Some bodies have no engine component behind them or are neither unit nor car. They end up
    // with NO_ROLE, and are copied and replayed like the rest.
    const auto role = engineBody != nullptr ? roles.find(engineBody) : roles.end();
    mirror.role = role != roles.end() ? role->second : NO_ROLE;
    mirror.copyBody = nullptr;
    mirror.pose = source.getWorldTransform();
    if (!Moves(sourceBody)) {
        // A static or moved-by-hand shape: the same shape at the same pose.
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(Clone(*source.getCollisionShape()));
        object->setWorldTransform(source.getWorldTransform());
        object->setInterpolationWorldTransform(source.getWorldTransform());
        object->setCollisionFlags(source.getCollisionFlags());
        object->setFriction(source.getFriction());
        object->setRollingFriction(source.getRollingFriction());
        object->setRestitution(source.getRestitution());
        object->forceActivationState(source.getActivationState());
        mirror.copy = object.get();
        objects.push_back(std::move(object));
    } else {
        // Starts without mass, which CopyBodySettings sets next. There is no motion state, so the
        // pose is read from and written to the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, Clone(*source.getCollisionShape()));
        auto body = std::make_unique<btRigidBody>(info);
        CopyBodySettings(*sourceBody, *body);
        mirror.copy = body.get();
        mirror.copyBody = body.get();
        mirror.linear = sourceBody->getLinearVelocity();
        mirror.angular = sourceBody->getAngularVelocity();
        if (mirror.role >= 0 && mirror.role != NO_ROLE) {
            // A unit's ground ray starts at its feet, which need not be its body's origin.
            feetHeights[static_cast<size_t>(mirror.role)] =
                engineBody->GetTransform().Position().y - source.getWorldTransform().getOrigin().y();
        } else if (mirror.role < 0) {
            // Undoes the constructor's numbering: role -3 gives -1 + 3 = 2.
            const auto car = static_cast<size_t>(-1 - mirror.role);
            if (rawCars[car] == nullptr) {
                BuildVehicle(*body, *sourceBody, car);
            }
        }
        objects.push_back(std::move(body));
    }
    Change addition;
    addition.step = steps;
    addition.kind = Change::Kind::AddObject;
    addition.object = mirror.copy;
    addition.group = mirror.group;
    addition.mask = mirror.mask;
    addition.role = mirror.role;
    changes.push_back(addition);
    ++noted.objectsAdded;
}

// Falls back on Bullet's shared immovable body for anything without a moving copy: static bodies,
// and the world end of a joint that holds a single body. NoteObjects must have run for this step,
// or a new body would be taken for fixed.
btRigidBody& ScaleTownTwin::CopyOf(const btRigidBody& engineBody) const {
    const auto found = mirrors.find(&engineBody);
    return found != mirrors.end() && found->second.copyBody != nullptr ? *found->second.copyBody
                                                                       : btTypedConstraint::getFixedBody();
}

// Uses the same stamps as NoteObjects. Its changes follow those of the objects, so in the replay a
// joint may briefly refer to a body already out of the world. That works because objects keeps the
// removed copies alive.
void ScaleTownTwin::NoteJoints() {
    const size_t stamp = steps + 1;
    btDiscreteDynamicsWorld& engine = Engine::PhysicsWorld::Get().Dynamics();
    for (int i = 0; i < engine.getNumConstraints(); ++i) {
        btTypedConstraint& source = *engine.getConstraint(i);
        btRigidBody& a = CopyOf(source.getRigidBodyA());
        btRigidBody& b = CopyOf(source.getRigidBodyB());
        auto [found, fresh] = jointMirrors.try_emplace(&source);
        JointMirror& mirror = found->second;
        mirror.stamp = stamp;
        // Copies are compared by address. A body rebuilt in this step has a new copy, which fails
        // the test and has the joint made anew.
        if (!fresh && mirror.a == &a && mirror.b == &b) {
            continue;
        }
        if (!fresh && mirror.copy != nullptr) {
            // One of its bodies came back as a fresh copy: so does the joint.
            Change removal;
            removal.step = steps;
            removal.kind = Change::Kind::RemoveJoint;
            removal.joint = mirror.copy;
            changes.push_back(removal);
            ++noted.jointsRemoved;
        }
        mirror.a = &a;
        mirror.b = &b;
        mirror.copy = CopyJoint(source, a, b);
        // The mirror stays in the map with a null copy, so that a joint of an unsupported kind is
        // not tried and counted again until one of its bodies changes.
        if (mirror.copy == nullptr) {
            ++noted.jointsSkipped;
            continue;
        }
        Change addition;
        addition.step = steps;
        addition.kind = Change::Kind::AddJoint;
        addition.joint = mirror.copy;
        // Linked bodies that the game lets pass through each other pass here too.
        addition.linkedPass = !source.getRigidBodyA().checkCollideWithOverride(&source.getRigidBodyB());
        changes.push_back(addition);
        ++noted.jointsAdded;
    }
    goneJoints.clear();
    for (const auto& [source, mirror] : jointMirrors) {
        if (mirror.stamp != stamp) {
            goneJoints.push_back(source);
        }
    }
    for (const btTypedConstraint* source : goneJoints) {
        const JointMirror& mirror = jointMirrors.at(source);
        // A joint that was skipped has no copy in the raw world, so there is nothing to take out.
        if (mirror.copy != nullptr) {
            Change removal;
            removal.step = steps;
            removal.kind = Change::Kind::RemoveJoint;
            removal.joint = mirror.copy;
            changes.push_back(removal);
            ++noted.jointsRemoved;
        }
        jointMirrors.erase(source);
    }
}

// Sets the baseline for the next NoteObjects. If the tick leaves a speed of 3 and the next step
// finds 5, the game wrote 5 in between. Without this, the motion Bullet itself produced would be
// recorded as the game's.
void ScaleTownTwin::NoteAfterStep() {
    for (const auto& [body, mirror] : moving) {
        mirror->pose = body->getWorldTransform();
        mirror->linear = body->getLinearVelocity();
        mirror->angular = body->getAngularVelocity();
    }
}

// Makes the same joint between two copies, or returns null for a kind it does not handle. The
// frames are relative to the bodies, so they carry over unchanged.
btTypedConstraint* ScaleTownTwin::CopyJoint(btTypedConstraint& source, btRigidBody& a, btRigidBody& b) {
    std::unique_ptr<btTypedConstraint> copy;
    switch (source.getConstraintType()) {
        case D6_SPRING_2_CONSTRAINT_TYPE: {
            auto& joint = static_cast<btGeneric6DofSpring2Constraint&>(source);
            auto copied = std::make_unique<btGeneric6DofSpring2Constraint>(
                a, b, joint.getFrameOffsetA(), joint.getFrameOffsetB(), joint.getRotationOrder());
            btVector3 low;
            btVector3 high;
            joint.getLinearLowerLimit(low);
            joint.getLinearUpperLimit(high);
            copied->setLinearLowerLimit(low);
            copied->setLinearUpperLimit(high);
            joint.getAngularLowerLimit(low);
            joint.getAngularUpperLimit(high);
            copied->setAngularLowerLimit(low);
            copied->setAngularUpperLimit(high);
            for (int axis = 0; axis < 3; ++axis) {
                const btRotationalLimitMotor2& motor = *joint.getRotationalLimitMotor(axis);
                // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5, while the
                // rotational motors count from 0. Motor 1 thus belongs to axis 4.
                copied->enableSpring(axis + 3, motor.m_enableSpring);
                copied->setStiffness(axis + 3, motor.m_springStiffness);
                copied->setDamping(axis + 3, motor.m_springDamping);
                copied->setEquilibriumPoint(axis + 3, motor.m_equilibriumPoint);
            }
            copy = std::move(copied);
            break;
        }
        case HINGE_CONSTRAINT_TYPE: {
            auto& hinge = static_cast<btHingeConstraint&>(source);
            auto copied = std::make_unique<btHingeConstraint>(a, b, hinge.getAFrame(), hinge.getBFrame());
            // A lower limit above the upper one means a free hinge in Bullet, and passes through
            // here as it is.
            copied->setLimit(hinge.getLowerLimit(), hinge.getUpperLimit());
            copy = std::move(copied);
            break;
        }
        case FIXED_CONSTRAINT_TYPE: {
            auto& fixed = static_cast<btFixedConstraint&>(source);
            copy =
                std::make_unique<btFixedConstraint>(a, b, fixed.getFrameOffsetA(), fixed.getFrameOffsetB());
            break;
        }
        default:
            return nullptr;
    }
    copy->setBreakingImpulseThreshold(source.getBreakingImpulseThreshold());
    copy->setEnabled(source.isEnabled());
    // Joints owns the copy for the twin's lifetime, even after its removal from the world, because
    // recorded changes hold plain pointers to it.
    joints.push_back(std::move(copy));
    return joints.back().get();
}

// Returns a shape for use by a copy, owned by shapes unless it is one of the shared kinds. Copies
// get shapes of their own so that the raw world does not read those that the game may still alter
// or free.
btCollisionShape* ScaleTownTwin::Clone(const btCollisionShape& shape) {
    std::unique_ptr<btCollisionShape> copy;
    switch (shape.getShapeType()) {
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // The getter gives half the length of the cylinder between the caps, while the
            // constructor takes the full length: 0.5 becomes 1.
            copy = std::make_unique<btCapsuleShape>(capsule.getRadius(), 2 * capsule.getHalfHeight());
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            copy = std::make_unique<btBoxShape>(box.getHalfExtentsWithoutMargin());
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            const auto& hull = static_cast<const btConvexHullShape&>(shape);
            // A btVector3 holds four numbers, so the stride tells Bullet to step over the fourth
            // and not read it as the next x.
            copy = std::make_unique<btConvexHullShape>(&hull.getUnscaledPoints()->x(), hull.getNumPoints(),
                                                       static_cast<int>(sizeof(btVector3)));
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            auto copied = std::make_unique<btCompoundShape>();
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                // A compound does not own its children. The recursive call puts them into shapes,
                // where they live as long as their parent.
                copied->addChildShape(compound.getChildTransform(i), Clone(*compound.getChildShape(i)));
            }
            copy = std::move(copied);
            break;
        }
        default:
            // Triangle meshes and the rarer shapes are shared: Bullet only reads them, and the level's
            // meshes stay while the town is loaded.
            return const_cast<btCollisionShape*>(&shape);
    }
    copy->setMargin(shape.getMargin());
    copy->setLocalScaling(shape.getLocalScaling());
    shapes.push_back(std::move(copy));
    return shapes.back().get();
}

// Gives the copied chassis a raycast vehicle with the engine car's wheels, added in the same
// order, so that wheel n here is wheel n in the recorded controls.
void ScaleTownTwin::BuildVehicle(btRigidBody& chassis, const btRigidBody& engineChassis, size_t car) {
    btRaycastVehicle::btVehicleTuning tuning;
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, caster.get());
    // Right is x, up is y and forward is z, which fits the directions of suspension and axle given
    // to addWheel below.
    vehicle->setCoordinateSystem(0, 1, 2);
    // Wheel positions are in world space and addWheel expects them relative to the chassis. The
    // engine's chassis is at the very pose that the copy has just been given.
    const btTransform toChassis = engineChassis.getWorldTransform().inverse();
    for (const Engine::WheelCollider* wheel : engineCars[car]->wheels) {
        // The engine wheels' springs, as the raw cars of the wheel benchmark have them.
        tuning.m_suspensionStiffness = wheel->SuspensionStiffness;
        tuning.m_suspensionCompression = wheel->SuspensionDamping;
        tuning.m_suspensionDamping = wheel->SuspensionDamping;
        // Metres to centimetres: 0.3 becomes 30. addWheel takes the values over when called, so
        // one tuning object can be refilled for the next wheel.
        tuning.m_maxSuspensionTravelCm = wheel->SuspensionDistance * 100.0f;
        tuning.m_frictionSlip = wheel->ForwardFriction.Grip;
        tuning.m_maxSuspensionForce = 1e7f;
        const btVector3 top = toChassis * ToBullet(wheel->GetTransform().Position());
        // The last argument marks a front wheel, here one that lies ahead of the chassis origin.
        vehicle->addWheel(top, btVector3(0, -1, 0), btVector3(-1, 0, 0), wheel->SuspensionDistance,
                          wheel->Radius, tuning, top.z() > 0);
    }
    // A chassis that fell asleep while parked would not move when later steps give it engine
    // force.
    chassis.setActivationState(DISABLE_DEACTIVATION);
    // The world is stepped only in the replay, by which time the chassis is in it.
    world->addAction(vehicle.get());
    rawCars[car] = vehicle.get();
    vehicles.push_back(std::move(vehicle));
    ++noted.vehicles;
}

// Carries out one recorded change on the raw world. Bodies and plain objects need different calls,
// because Bullet keeps its moving bodies in a further list.
void ScaleTownTwin::Apply(const Change& change) {
    btRigidBody* body = change.object != nullptr ? btRigidBody::upcast(change.object) : nullptr;
    const bool unit = change.role >= 0 && change.role != NO_ROLE;
    switch (change.kind) {
        case Change::Kind::AddObject:
            if (body != nullptr) {
                world->addRigidBody(body, change.group, change.mask);
            } else {
                world->addCollisionObject(change.object, change.group, change.mask);
            }
            if (unit) {
                rawUnits[static_cast<size_t>(change.role)] = body;
            }
            break;
        case Change::Kind::RemoveObject:
            if (body != nullptr) {
                world->removeRigidBody(body);
            } else {
                world->removeCollisionObject(change.object);
            }
            // When a unit gets a new Bullet body at another address, the step records the new
            // copy's addition before the old one's removal. The comparison keeps that late removal
            // from clearing the new copy.
            if (unit && rawUnits[static_cast<size_t>(change.role)] == body) {
                rawUnits[static_cast<size_t>(change.role)] = nullptr;
            }
            break;
        case Change::Kind::AddJoint:
            world->addConstraint(change.joint, change.linkedPass);
            break;
        case Change::Kind::RemoveJoint:
            world->removeConstraint(change.joint);
            break;
    }
}

// Replays one step: first changes, then poses, velocities, forces and wheels, then the tick and
// the ground rays. Steps must come in order without gaps. An entry is consumed when its step
// equals this one, so one left behind would block the rest of its list.
void ScaleTownTwin::StepRaw(size_t step) {
    for (; read.changes < changes.size() && changes[read.changes].step == step; ++read.changes) {
        Apply(changes[read.changes]);
    }
    for (; read.placements < placements.size() && placements[read.placements].step == step;
         ++read.placements) {
        const Placement& placement = placements[read.placements];
        // Both poses are set, since Bullet keeps the interpolation pose apart and would otherwise
        // hold the place from before the move.
        placement.object->setWorldTransform(placement.pose);
        placement.object->setInterpolationWorldTransform(placement.pose);
    }
    for (; read.velocities < velocities.size() && velocities[read.velocities].step == step;
         ++read.velocities) {
        const Push& push = velocities[read.velocities];
        push.body->setLinearVelocity(push.linear);
        push.body->setAngularVelocity(push.angular);
    }
    // Bullet clears forces at the end of stepSimulation, so a push lasts for one step and has to
    // be recorded again if the game keeps pushing.
    for (; read.forces < forces.size() && forces[read.forces].step == step; ++read.forces) {
        const Push& push = forces[read.forces];
        push.body->applyCentralForce(push.linear);
        push.body->applyTorque(push.angular);
    }
    const WheelControl* wheels = controls.data() + step * wheelsPerStep;
    for (size_t car = 0; car < rawCars.size(); ++car) {
        btRaycastVehicle* vehicle = rawCars[car];
        const WheelControl* control = wheels + carWheelStart[car];
        // A car whose chassis was not met as a moving body has no vehicle and is passed over. Its
        // slots in the row remain, so the cars after it keep their places.
        for (int wheel = 0; vehicle != nullptr && wheel < vehicle->getNumWheels(); ++wheel) {
            vehicle->applyEngineForce(control[wheel].force, wheel);
            vehicle->setBrake(control[wheel].brake, wheel);
            vehicle->setSteeringValue(control[wheel].steer, wheel);
        }
    }
    const Clock::time_point begin = Clock::now();
    // With zero substeps Bullet runs exactly one tick of the given length instead of saving up
    // time, which keeps one replayed step equal to one recorded tick.
    world->stepSimulation(Engine::Time::FIXED_STEP, 0, Engine::Time::FIXED_STEP);
    stepping += Clock::now() - begin;
    // One closest-hit ground ray per unit, from just above its feet to just below them, as units look.
    int grounded = 0;
    for (size_t i = 0; i < rawUnits.size(); ++i) {
        const btRigidBody* body = rawUnits[i];
        if (body == nullptr) {
            continue;
        }
        // Example: a body at height 2.9 with a feet height of -0.9 has its feet at 2.0. With
        // groundRaise 0.1 and groundCheck 0.2 the ray runs from 2.1 down to 1.8.
        const btVector3 feet = body->getWorldTransform().getOrigin() + btVector3(0, feetHeights[i], 0);
        const btVector3 from = feet + btVector3(0, groundRaise, 0);
        const btVector3 to = feet - btVector3(0, groundCheck, 0);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        world->rayTest(from, to, hit);
        grounded += hit.hasHit() ? 1 : 0;
    }
    // Uses the result, so that the compiler cannot drop the rays whose cost is being measured.
    benchmark::DoNotOptimize(grounded);
}

// Asks Detour the recorded questions from first up to, but not including, end. The answers are
// thrown away, as the time they take is what counts.
void ScaleTownTwin::AskDetour(size_t first, size_t end) {
    if (query == nullptr) {
        return;
    }
    // Static because of their size, and to keep allocation out of the timed part. The function
    // therefore must not run on two threads at once.
    static dtPolyRef polys[MAX_POLYS];
    static float straight[MAX_CORNERS * 3];
    const dtQueryFilter filter;
    const Engine::Vector3 snap = Engine::NavMesh::PathSnapExtent();
    const float snapExtent[3] = {snap.x, snap.y, snap.z};
    for (size_t i = first; i < end; ++i) {
        const Engine::NavQuery& asked = log.queries[i];
        const float from[3] = {asked.from.x, asked.from.y, asked.from.z};
        dtPolyRef start = 0;
        float startPoint[3];
        // A sample needs just the nearest polygon within maxDistance along each axis, so it stops
        // before the path search.
        if (asked.kind == Engine::NavQuery::Kind::Sample) {
            const float extent[3] = {asked.maxDistance, asked.maxDistance, asked.maxDistance};
            query->findNearestPoly(from, extent, &filter, &start, startPoint);
            benchmark::DoNotOptimize(start);
            continue;
        }
        const float to[3] = {asked.to.x, asked.to.y, asked.to.z};
        dtPolyRef goal = 0;
        float goalPoint[3];
        query->findNearestPoly(from, snapExtent, &filter, &start, startPoint);
        query->findNearestPoly(to, snapExtent, &filter, &goal, goalPoint);
        // Detour's reference 0 means that no polygon lay near enough. Without both ends there is
        // no path to search.
        if (start == 0 || goal == 0) {
            continue;
        }
        int polyCount = 0;
        query->findPath(start, goal, startPoint, goalPoint, &filter, polys, &polyCount, MAX_POLYS);
        if (polyCount == 0) {
            continue;
        }
        int corners = 0;
        query->findStraightPath(startPoint, goalPoint, polys, polyCount, straight, nullptr, nullptr, &corners,
                                MAX_CORNERS);
        benchmark::DoNotOptimize(corners);
    }
}

// Runs the recording on the raw world and returns averages per timed frame. It expects the world
// as the constructor left it, with nothing added yet, and belongs after Stop.
ScaleTownTwin::Figures ScaleTownTwin::Replay() {
    Figures figures;
    Clock::duration bullet{};
    Clock::duration detour{};
    Clock::duration settledStepping{};
    Clock::duration settledTicks{};
    size_t step = 0;
    size_t asked = 0;
    read = {};
    // The settling frames are left out if enough others remain: of 12 frames 7 are timed, while a
    // recording of 10 or fewer is timed whole.
    const size_t settle = frameSteps.size() > 2 * SETTLE_FRAMES ? SETTLE_FRAMES : 0;
    for (size_t frame = 0; frame < frameSteps.size(); ++frame) {
        const bool timed = frame >= settle;
        // StepRaw adds to running totals from the first step on. Their values at this point are
        // subtracted at the end, so that they cover the same frames as the other figures.
        if (frame == settle) {
            settledStepping = stepping;
            settledTicks = rawTicks;
        }
        const Clock::time_point begin = Clock::now();
        for (; step < frameSteps[frame]; ++step) {
            StepRaw(step);
        }
        const Clock::time_point stepped = Clock::now();
        // Taken after the whole first frame, which may have held several steps or none.
        if (frame == 0) {
            figures.manifoldsAfterFirstStep = dispatcher->getNumManifolds();
        }
        AskDetour(asked, frameQueries[frame]);
        asked = frameQueries[frame];
        if (timed) {
            bullet += stepped - begin;
            detour += Clock::now() - stepped;
            ++figures.framesTimed;
        }
    }
    figures.manifolds = dispatcher->getNumManifolds();
    figures.pairs = world->getPairCache()->getNumOverlappingPairs();
    figures.objects = world->getNumCollisionObjects();
    figures.joints = world->getNumConstraints();
    // An empty recording would otherwise divide by zero, so the times keep their initial values.
    if (figures.framesTimed > 0) {
        figures.bulletSeconds = Seconds(bullet) / figures.framesTimed;
        figures.detourSeconds = Seconds(detour) / figures.framesTimed;
        // Narrower than bulletSeconds, which also holds the applied changes and the ground rays.
        // tickSeconds is narrower still, being measured between the two callbacks inside
        // stepSimulation.
        figures.stepSeconds = Seconds(stepping - settledStepping) / figures.framesTimed;
        figures.tickSeconds = Seconds(rawTicks - settledTicks) / figures.framesTimed;
    }
    return figures;
}

}  // namespace Benchmarks
