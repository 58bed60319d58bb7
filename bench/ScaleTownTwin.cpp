#include "ScaleTownTwin.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/vehicle/WheelCollider.h"

namespace Benchmarks {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t SETTLE_FRAMES = 5;  // the copy's first frames form every contact afresh: untimed
constexpr int MAX_POLYS = 2048;      // as the game's mesh: polygons along one path
constexpr int MAX_CORNERS = 2048;    // corners of one path
constexpr int MAX_NODES = 4096;      // search nodes of one query
constexpr float DEGREES = 3.14159265f / 180.0f;

double Seconds(Clock::duration spent) {
    return std::chrono::duration<double>(spent).count();
}

btVector3 ToBullet(Engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

/// Copies a body's simulation settings (mass, inertia, damping, factors, material) onto another.
void CopyBodySettings(const btRigidBody& from, btRigidBody& to) {
    const btScalar inverseMass = from.getInvMass();
    const btVector3 inverseInertia = from.getInvInertiaDiagLocal();
    const btVector3 inertia(inverseInertia.x() != 0 ? 1 / inverseInertia.x() : 0,
                            inverseInertia.y() != 0 ? 1 / inverseInertia.y() : 0,
                            inverseInertia.z() != 0 ? 1 / inverseInertia.z() : 0);
    to.setMassProps(inverseMass != 0 ? 1 / inverseMass : 0, inertia);
    to.setDamping(from.getLinearDamping(), from.getAngularDamping());
    to.setSleepingThresholds(from.getLinearSleepingThreshold(), from.getAngularSleepingThreshold());
    to.setLinearFactor(from.getLinearFactor());
    to.setAngularFactor(from.getAngularFactor());
    to.setFriction(from.getFriction());
    to.setRollingFriction(from.getRollingFriction());
    to.setRestitution(from.getRestitution());
    to.setCollisionFlags(from.getCollisionFlags());
    to.setWorldTransform(from.getWorldTransform());
    to.setInterpolationWorldTransform(from.getWorldTransform());
    to.setLinearVelocity(from.getLinearVelocity());
    to.setAngularVelocity(from.getAngularVelocity());
    to.forceActivationState(from.getActivationState());
    to.setDeactivationTime(from.getDeactivationTime());
    to.setCcdMotionThreshold(from.getCcdMotionThreshold());
    to.setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
}

}  // namespace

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
    CopyWorld(units, cars);
    world->setInternalTickCallback(&ScaleTownTwin::BeforeRawStep, this, true);
    world->setInternalTickCallback(&ScaleTownTwin::AfterRawStep, this, false);
    unitVelocities.resize(maxSteps * rawUnits.size() * 3);
    controls.resize(maxSteps * wheelsPerStep);
    seen.resize(rawUnits.size());
    frameSteps.reserve(maxSteps);
    frameQueries.reserve(maxSteps);
    log.Keep(maxQueries);
    if (const dtNavMesh* mesh = Engine::NavMesh::DetourMesh()) {
        query = dtAllocNavMeshQuery();
        if (query != nullptr && dtStatusFailed(query->init(mesh, MAX_NODES))) {
            dtFreeNavMeshQuery(query);
            query = nullptr;
        }
    }
}

ScaleTownTwin::~ScaleTownTwin() {
    Stop();
    dtFreeNavMeshQuery(query);
    for (auto& joint : joints) {
        world->removeConstraint(joint.get());
    }
    for (auto& vehicle : vehicles) {
        world->removeAction(vehicle.get());
    }
    for (auto& body : bodies) {
        world->removeRigidBody(body.get());
    }
    for (auto& object : objects) {
        world->removeCollisionObject(object.get());
    }
}

void ScaleTownTwin::CopyWorld(const std::vector<Engine::Rigidbody*>& units,
                              const std::vector<TwinCar>& cars) {
    btDiscreteDynamicsWorld& engine = Engine::PhysicsWorld::Get().Dynamics();
    world->setGravity(engine.getGravity());
    world->setForceUpdateAllAabbs(engine.getForceUpdateAllAabbs());
    std::unordered_map<const Engine::Rigidbody*, int> wanted;
    for (size_t i = 0; i < units.size(); ++i) {
        wanted.emplace(units[i], static_cast<int>(i));
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        wanted.emplace(cars[i].body, -1 - static_cast<int>(i));
        engineCars.push_back(&cars[i]);
        carWheelStart.push_back(wheelsPerStep);
        wheelsPerStep += cars[i].wheels.size();
    }
    rawUnits.assign(units.size(), nullptr);
    rawCars.assign(cars.size(), nullptr);
    feetHeights.assign(units.size(), 0.0f);
    const btCollisionObjectArray& all = engine.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject& source = *all[i];
        const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
        const int group = proxy != nullptr ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
        const int mask = proxy != nullptr ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
        const btRigidBody* sourceBody = btRigidBody::upcast(&source);
        if (sourceBody == nullptr || sourceBody->getInvMass() == 0) {
            // A static or moved-by-hand shape: the same shape at the same pose.
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(const_cast<btCollisionShape*>(source.getCollisionShape()));
            object->setWorldTransform(source.getWorldTransform());
            object->setCollisionFlags(source.getCollisionFlags());
            object->setFriction(source.getFriction());
            object->setRestitution(source.getRestitution());
            world->addCollisionObject(object.get(), group, mask);
            // A body's shape placed on its own (a trigger on a unit) follows its body at every step.
            if (source.isKinematicObject() && source.getUserIndex() == Engine::PhysicsWorld::KIND_SHAPE) {
                const auto* collider = static_cast<const Engine::Collider*>(source.getUserPointer());
                const Engine::Rigidbody* owner =
                    collider != nullptr ? collider->AttachedRigidbody() : nullptr;
                if (owner != nullptr) {
                    pendingFollowers.push_back({object.get(), owner, btTransform::getIdentity(), nullptr});
                }
            }
            objects.push_back(std::move(object));
            continue;
        }
        btCollisionShape* shape = Clone(*source.getCollisionShape());
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        auto body = std::make_unique<btRigidBody>(info);
        CopyBodySettings(*sourceBody, *body);
        world->addRigidBody(body.get(), group, mask);
        const auto* engineBody = source.getUserIndex() == Engine::PhysicsWorld::KIND_BODY
                                     ? static_cast<const Engine::Rigidbody*>(source.getUserPointer())
                                     : nullptr;
        const auto found = engineBody != nullptr ? wanted.find(engineBody) : wanted.end();
        if (found != wanted.end()) {
            engineBodies.emplace(&source, found->second);
            if (found->second >= 0) {
                const auto unit = static_cast<size_t>(found->second);
                rawUnits[unit] = body.get();
                // A unit's ground ray starts at its feet, which need not be its body's origin.
                feetHeights[unit] =
                    engineBody->GetTransform().Position().y - source.getWorldTransform().getOrigin().y();
            } else {
                const auto car = static_cast<size_t>(-1 - found->second);
                BuildVehicle(*body, *sourceBody, cars[car]);
                rawCars[car] = vehicles.back().get();
            }
        }
        copiedBodies.emplace(sourceBody, body.get());
        if (engineBody != nullptr) {
            copiedByEngine.emplace(engineBody, std::make_pair(sourceBody, body.get()));
        }
        bodies.push_back(std::move(body));
    }
    for (Follower& follower : pendingFollowers) {
        const auto found = copiedByEngine.find(follower.engineBody);
        if (found == copiedByEngine.end()) {
            continue;
        }
        follower.body = found->second.second;
        follower.offset =
            found->second.first->getWorldTransform().inverse() * follower.object->getWorldTransform();
        followers.push_back(follower);
    }
    CopyJoints(engine);
}

void ScaleTownTwin::CopyJoints(btDiscreteDynamicsWorld& engine) {
    const auto copyOf = [this](btRigidBody& source) -> btRigidBody& {
        const auto found = copiedBodies.find(&source);
        return found != copiedBodies.end() ? *found->second : btTypedConstraint::getFixedBody();
    };
    for (int i = 0; i < engine.getNumConstraints(); ++i) {
        btTypedConstraint& source = *engine.getConstraint(i);
        btRigidBody& a = copyOf(source.getRigidBodyA());
        btRigidBody& b = copyOf(source.getRigidBodyB());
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
                copied->setLimit(hinge.getLowerLimit(), hinge.getUpperLimit());
                copy = std::move(copied);
                break;
            }
            case FIXED_CONSTRAINT_TYPE: {
                auto& fixed = static_cast<btFixedConstraint&>(source);
                copy = std::make_unique<btFixedConstraint>(a, b, fixed.getFrameOffsetA(),
                                                           fixed.getFrameOffsetB());
                break;
            }
            default:
                ++jointsSkipped;
                continue;
        }
        copy->setBreakingImpulseThreshold(source.getBreakingImpulseThreshold());
        copy->setEnabled(source.isEnabled());
        // Linked bodies that the game lets pass through each other pass here too.
        const bool linkedPass = !source.getRigidBodyA().checkCollideWithOverride(&source.getRigidBodyB());
        world->addConstraint(copy.get(), linkedPass);
        joints.push_back(std::move(copy));
    }
}

btCollisionShape* ScaleTownTwin::Clone(const btCollisionShape& shape) {
    std::unique_ptr<btCollisionShape> copy;
    switch (shape.getShapeType()) {
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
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
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            auto copied = std::make_unique<btCompoundShape>();
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                copied->addChildShape(compound.getChildTransform(i), Clone(*compound.getChildShape(i)));
            }
            copy = std::move(copied);
            break;
        }
        default:
            // Meshes and the rarer shapes are shared: Bullet only reads them.
            return const_cast<btCollisionShape*>(&shape);
    }
    copy->setMargin(shape.getMargin());
    copy->setLocalScaling(shape.getLocalScaling());
    shapes.push_back(std::move(copy));
    return shapes.back().get();
}

void ScaleTownTwin::BuildVehicle(btRigidBody& chassis, const btRigidBody& engineChassis, const TwinCar& car) {
    btRaycastVehicle::btVehicleTuning tuning;
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, caster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    const btTransform toChassis = engineChassis.getWorldTransform().inverse();
    for (const Engine::WheelCollider* wheel : car.wheels) {
        // The engine wheels' springs, as the raw cars of the wheel benchmark have them.
        tuning.m_suspensionStiffness = wheel->SuspensionStiffness;
        tuning.m_suspensionCompression = wheel->SuspensionDamping;
        tuning.m_suspensionDamping = wheel->SuspensionDamping;
        tuning.m_maxSuspensionTravelCm = wheel->SuspensionDistance * 100.0f;
        tuning.m_frictionSlip = wheel->ForwardFriction.Grip;
        tuning.m_maxSuspensionForce = 1e7f;
        const btVector3 top = toChassis * ToBullet(wheel->GetTransform().Position());
        vehicle->addWheel(top, btVector3(0, -1, 0), btVector3(-1, 0, 0), wheel->SuspensionDistance,
                          wheel->Radius, tuning, top.z() > 0);
    }
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world->addAction(vehicle.get());
    vehicles.push_back(std::move(vehicle));
}

void ScaleTownTwin::Start() {
    btDiscreteDynamicsWorld& engine = Engine::PhysicsWorld::Get().Dynamics();
    engineManifoldsAtStart = engine.getDispatcher()->getNumManifolds();
    engine.setInternalTickCallback(&ScaleTownTwin::BeforeEngineStep, this, true);
    engine.setInternalTickCallback(&ScaleTownTwin::AfterEngineStep, this, false);
    Engine::NavMesh::AttachQueryLog(&log);
}

void ScaleTownTwin::Stop() {
    if (Engine::PhysicsWorld* engine = Engine::PhysicsWorld::Existing()) {
        if (engine->Dynamics().getWorldUserInfo() == this) {
            engineManifolds = engine->Dynamics().getDispatcher()->getNumManifolds();
            enginePairs = engine->Dynamics().getPairCache()->getNumOverlappingPairs();
            engine->Dynamics().setInternalTickCallback(nullptr, nullptr, true);
            engine->Dynamics().setInternalTickCallback(nullptr, nullptr, false);
        }
    }
    Engine::NavMesh::AttachQueryLog(nullptr);
}

void ScaleTownTwin::EndFrame() {
    if (frameSteps.size() < frameSteps.capacity()) {
        frameSteps.push_back(steps);
        frameQueries.push_back(log.queries.size());
    }
}

void ScaleTownTwin::BeforeEngineStep(btDynamicsWorld* engine, float /*seconds*/) {
    auto* twin = static_cast<ScaleTownTwin*>(engine->getWorldUserInfo());
    twin->Record();
    twin->tickBegin = Clock::now();
}

void ScaleTownTwin::AfterEngineStep(btDynamicsWorld* engine, float /*seconds*/) {
    auto* twin = static_cast<ScaleTownTwin*>(engine->getWorldUserInfo());
    twin->engineTicks += Clock::now() - twin->tickBegin;
}

void ScaleTownTwin::BeforeRawStep(btDynamicsWorld* raw, float /*seconds*/) {
    static_cast<ScaleTownTwin*>(raw->getWorldUserInfo())->tickBegin = Clock::now();
}

void ScaleTownTwin::AfterRawStep(btDynamicsWorld* raw, float /*seconds*/) {
    auto* twin = static_cast<ScaleTownTwin*>(raw->getWorldUserInfo());
    twin->rawTicks += Clock::now() - twin->tickBegin;
}

void ScaleTownTwin::Record() {
    if (steps >= maxSteps) {
        ++stepsLost;
        return;
    }
    const size_t unitCount = rawUnits.size();
    float* velocities = unitVelocities.data() + steps * unitCount * 3;
    WheelControl* wheels = controls.data() + steps * wheelsPerStep;
    // A unit whose body is out of the world keeps its last velocity; a car its last controls.
    if (steps > 0) {
        std::copy_n(velocities - unitCount * 3, unitCount * 3, velocities);
        std::copy_n(wheels - wheelsPerStep, wheelsPerStep, wheels);
    }
    std::fill(seen.begin(), seen.end(), uint8_t{0});
    const btCollisionObjectArray& all = Engine::PhysicsWorld::Get().Dynamics().getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject* object = all[i];
        if (object->getUserIndex() != Engine::PhysicsWorld::KIND_BODY) {
            continue;
        }
        const auto found = engineBodies.find(object);
        if (found == engineBodies.end()) {
            continue;
        }
        if (found->second >= 0) {
            const auto unit = static_cast<size_t>(found->second);
            const btVector3& velocity = static_cast<const btRigidBody*>(object)->getLinearVelocity();
            velocities[unit * 3] = velocity.x();
            velocities[unit * 3 + 1] = velocity.y();
            velocities[unit * 3 + 2] = velocity.z();
            seen[unit] = 1;
            continue;
        }
        const auto car = static_cast<size_t>(-1 - found->second);
        WheelControl* control = wheels + carWheelStart[car];
        for (const Engine::WheelCollider* wheel : engineCars[car]->wheels) {
            control->force = wheel->MotorTorque / wheel->Radius;
            control->brake = wheel->BrakeTorque / wheel->Radius;
            control->steer = wheel->SteerAngle * DEGREES;
            ++control;
        }
    }
    if (steps == 0) {
        unitsLost = static_cast<size_t>(std::count(seen.begin(), seen.end(), uint8_t{0}));
    } else {
        unitsLost =
            std::max(unitsLost, static_cast<size_t>(std::count(seen.begin(), seen.end(), uint8_t{0})));
    }
    ++steps;
}

void ScaleTownTwin::StepRaw(size_t step) {
    const size_t unitCount = rawUnits.size();
    const float* velocities = unitVelocities.data() + step * unitCount * 3;
    for (size_t i = 0; i < unitCount; ++i) {
        if (btRigidBody* body = rawUnits[i]) {
            body->setLinearVelocity(
                btVector3(velocities[i * 3], velocities[i * 3 + 1], velocities[i * 3 + 2]));
        }
    }
    const WheelControl* wheels = controls.data() + step * wheelsPerStep;
    for (size_t car = 0; car < rawCars.size(); ++car) {
        btRaycastVehicle* vehicle = rawCars[car];
        const WheelControl* control = wheels + carWheelStart[car];
        for (int wheel = 0; vehicle != nullptr && wheel < vehicle->getNumWheels(); ++wheel) {
            vehicle->applyEngineForce(control[wheel].force, wheel);
            vehicle->setBrake(control[wheel].brake, wheel);
            vehicle->setSteeringValue(control[wheel].steer, wheel);
        }
    }
    for (const Follower& follower : followers) {
        follower.object->setWorldTransform(follower.body->getWorldTransform() * follower.offset);
    }
    const Clock::time_point begin = Clock::now();
    world->stepSimulation(Engine::Time::FIXED_STEP, 0, Engine::Time::FIXED_STEP);
    stepping += Clock::now() - begin;
    // One closest-hit ground ray per unit, from just above its feet to just below them, as units look.
    int grounded = 0;
    for (size_t i = 0; i < unitCount; ++i) {
        const btRigidBody* body = rawUnits[i];
        if (body == nullptr) {
            continue;
        }
        const btVector3 feet = body->getWorldTransform().getOrigin() + btVector3(0, feetHeights[i], 0);
        const btVector3 from = feet + btVector3(0, groundRaise, 0);
        const btVector3 to = feet - btVector3(0, groundCheck, 0);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        world->rayTest(from, to, hit);
        grounded += hit.hasHit() ? 1 : 0;
    }
    benchmark::DoNotOptimize(grounded);
}

void ScaleTownTwin::AskDetour(size_t first, size_t end) {
    if (query == nullptr) {
        return;
    }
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

ScaleTownTwin::Figures ScaleTownTwin::Replay() {
    Figures figures;
    Clock::duration bullet{};
    Clock::duration detour{};
    Clock::duration settledStepping{};
    Clock::duration settledTicks{};
    size_t step = 0;
    size_t asked = 0;
    const size_t settle = frameSteps.size() > 2 * SETTLE_FRAMES ? SETTLE_FRAMES : 0;
    for (size_t frame = 0; frame < frameSteps.size(); ++frame) {
        const bool timed = frame >= settle;
        if (frame == settle) {
            settledStepping = stepping;
            settledTicks = rawTicks;
        }
        const Clock::time_point begin = Clock::now();
        for (; step < frameSteps[frame]; ++step) {
            StepRaw(step);
        }
        const Clock::time_point stepped = Clock::now();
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
    if (figures.framesTimed > 0) {
        figures.bulletSeconds = Seconds(bullet) / figures.framesTimed;
        figures.detourSeconds = Seconds(detour) / figures.framesTimed;
        figures.stepSeconds = Seconds(stepping - settledStepping) / figures.framesTimed;
        figures.tickSeconds = Seconds(rawTicks - settledTicks) / figures.framesTimed;
    }
    return figures;
}

}  // namespace Benchmarks
