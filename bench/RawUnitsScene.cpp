/*
 * Runs a crowd of capsule bodies directly in a Bullet world and measures the processor time of one
 * frame. The sizes and mass read from a unit are turned by the constructor into one body per slot,
 * and each frame then drives those bodies, steps the world once and counts ground hits. Timing
 * repeats that same frame, first unmeasured and then against a clock. Bodies and velocities are
 * matched by index. Bullet keeps plain pointers to the shapes and bodies owned here, so these must
 * stay alive as long as they are in the world.
 */
#include "RawUnitsScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

#include "BenchSupport.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace Benchmarks {
namespace {

constexpr float GRAVITY = -9.81f;
constexpr int SETTLE_FRAMES = 5;
constexpr int MIN_TIMED_FRAMES = 10;
constexpr int MAX_TIMED_FRAMES = 500;
constexpr double TIMED_SECONDS = 0.25;  // enough frames for a steady figure, little enough to stay quick

btVector3 ToBullet(Engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// Each component is optional by itself: a unit with a capsule but no rigidbody takes the capsule's
// sizes and keeps the default mass. The two ground ray lengths are not read from the unit and keep
// their defaults.
RawUnitShape RawUnitShape::Of(const Engine::SceneObject& unit) {
    RawUnitShape shape;
    if (const auto* capsule = unit.GetComponent<Engine::CapsuleCollider>()) {
        shape.Center = capsule->Center;
        shape.Radius = capsule->Radius;
        shape.Height = capsule->Height;
    }
    if (const auto* body = unit.GetComponent<Engine::Rigidbody>()) {
        shape.Mass = body->Mass;
    }
    return shape;
}

RawUnitsScene::RawUnitsScene(const RawUnitShape& unitShape, const std::vector<Engine::Vector3>& slots,
                             std::vector<Engine::Vector3> unitVelocities, float groundSize)
    : shape(unitShape),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())),
      velocities(std::move(unitVelocities)) {
    world->setGravity(btVector3(0, GRAVITY, 0));
    // The ground never moves: Bullet refreshes only the bodies' bounds.
    world->setForceUpdateAllAabbs(false);

    // Bullet takes half extents, so a `groundSize` of 100 gives a box 100 m across and 1 m thick.
    // Centred at y = -0.5, its top lies at y = 0.
    groundShape = std::make_unique<btBoxShape>(btVector3(0.5f * groundSize, 0.5f, 0.5f * groundSize));
    ground = std::make_unique<btCollisionObject>();
    ground->setCollisionShape(groundShape.get());
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world->addCollisionObject(ground.get());

    // The game gives every body a compound of its own, holding its shapes at their offsets from the
    // object (one capsule here), so each body here has its own compound and capsule as well: one
    // shared shape would keep Bullet's shape data in cache in a way the game's bodies never are.
    const float cylinder = std::max(shape.Height - 2.0f * shape.Radius, 0.0f);
    for (const Engine::Vector3& slot : slots) {
        // Bullet wants the length between the two round caps, not the full height: 2.0 - 2 * 0.3 =
        // 1.4 m by default. A height under twice the radius is held at 0, which leaves a sphere.
        auto capsule = std::make_unique<btCapsuleShape>(shape.Radius, cylinder);
        auto compound = std::make_unique<btCompoundShape>();
        // The offset puts the body's origin at the feet rather than the capsule's middle, so slots
        // are feet positions and `Frame` can cast its rays from the origin.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(shape.Center)),
                                capsule.get());
        btVector3 inertia(0, 0, 0);
        // The child has to be in the compound by now, since the inertia is worked out from the
        // compound's bounds.
        compound->calculateLocalInertia(shape.Mass, inertia);
        // There is no motion state (the null), so the start position comes from
        // `m_startWorldTransform` and later positions are read from the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(shape.Mass, nullptr, compound.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBullet(slot));
        auto body = std::make_unique<btRigidBody>(info);
        body->setAngularFactor(btVector3(0, 0, 0));
        // A sleeping body would be skipped by the solver and make later frames cheaper, so none
        // may fall asleep.
        body->forceActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(body.get());
        // Moving the owning pointers leaves the objects at their addresses, so the pointers Bullet
        // holds stay valid as the vectors grow.
        bodies.push_back(std::move(body));
        capsules.push_back(std::move(capsule));
        compounds.push_back(std::move(compound));
    }
    // Makes the list as long as the bodies, so `Frame` can index it freely: missing entries are
    // default vectors and surplus ones are dropped.
    velocities.resize(bodies.size());
}

// Members are destroyed in reverse order of declaration, so bodies and ground go before the world.
// They are taken out of it here, or the world would be left with pointers to freed objects.
RawUnitsScene::~RawUnitsScene() {
    for (const auto& body : bodies) {
        world->removeRigidBody(body.get());
    }
    world->removeCollisionObject(ground.get());
}

void RawUnitsScene::Frame(float seconds) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bodies[i];
        const btVector3 current = body.getLinearVelocity();
        // Only x and z are driven. The vertical speed is kept so that gravity builds up and ground
        // contact can stop it.
        body.setLinearVelocity(btVector3(velocities[i].x, current.y(), velocities[i].z));
    }
    // With zero substeps allowed, Bullet takes one step of exactly `seconds` instead of saving up
    // time for fixed steps.
    world->stepSimulation(seconds, 0, seconds);
    grounded = 0;
    for (const auto& body : bodies) {
        const btVector3 feet = body->getWorldTransform().getOrigin();
        // For feet at y = 0 the default ray runs from 0.1 down to -0.2, so small gaps or sinking
        // still count as standing.
        const btVector3 from = feet + btVector3(0, shape.GroundRayRaise, 0);
        const btVector3 to = feet - btVector3(0, shape.GroundCheck, 0);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        world->rayTest(from, to, hit);
        grounded += hit.hasHit() ? 1 : 0;
    }
}

// The settling frames let the bodies come to rest on the ground before the clock starts, and they
// run in a smoke run too.
double RawUnitsScene::TimeFrames(float seconds) {
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        Frame(seconds);
    }
    using Clock = ThreadCpuClock;
    const int minFrames = IsSmokeRun() ? 1 : MIN_TIMED_FRAMES;
    const int maxFrames = IsSmokeRun() ? 1 : MAX_TIMED_FRAMES;
    const Clock::time_point begin = Clock::now();
    int frames = 0;
    double spent = 0.0;
    // The frame limits outrank the time limit: at 1 ms a frame it stops near 250 frames, at 50 ms
    // it still runs 10, and at 0.1 ms it ends at 500. At least one frame always runs, so the
    // division below never meets zero.
    while (frames < maxFrames && (frames < minFrames || spent < TIMED_SECONDS)) {
        Frame(seconds);
        ++frames;
        spent = std::chrono::duration<double>(Clock::now() - begin).count();
    }
    return spent / frames;
}

}  // namespace Benchmarks
