/*
 * Front end of a simulated body: it holds the settable fields and passes velocities, forces and
 * poses to the Bullet body kept in the shared state. Enabling registers the body with the physics
 * world and disabling takes it out. Velocities and most forces reach Bullet at once, while move
 * targets, angular accelerations and centre of mass changes are only noted in the state. Pose
 * getters read Bullet while the body is in the world and the object's transform otherwise.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

TOWNHOLD_COMPONENT(Rigidbody);

using BulletMath::FromBullet;
using BulletMath::ToBullet;

Rigidbody::Rigidbody() : state(std::make_unique<BodyState>()) {}

Rigidbody::~Rigidbody() {
    // Looks up the existing world instead of calling Get, which would make a new one during
    // teardown.
    if (state->registered) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->RemoveBody(*this);
        }
    }
}

void Rigidbody::Awake() {
    // Forces and velocities given before the first step already see the right mass and pose.
    state->ApplyMassAndKind(*this);
    // The pose goes in first because Bullet derives the world-space inertia tensor from the body's
    // current rotation.
    state->body->setWorldTransform(BodyState::ObjectFrame(*this));
    state->body->updateInertiaTensor();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->RemoveBody(*this);
    }
}

Vector3 Rigidbody::Velocity() const {
    return IsKinematic ? Vector3::Zero() : FromBullet(state->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!IsKinematic) {
        state->body->setLinearVelocity(ToBullet(velocity));
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return IsKinematic ? Vector3::Zero() : FromBullet(state->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!IsKinematic) {
        state->body->setAngularVelocity(ToBullet(velocity));
    }
}

Vector3 Rigidbody::CenterOfMass() const {
    return state->centerOfMass;
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    state->centerOfMass = local;
    state->customCenterOfMass = true;
    // Only flags the body, so while it is in the world WorldCenterOfMass keeps reading Bullet's
    // present centre.
    state->rebuild = true;
}

void Rigidbody::ResetCenterOfMass() {
    state->customCenterOfMass = false;
    state->rebuild = true;
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (state->inWorld) {
        return FromBullet(state->body->getCenterOfMassPosition());
    }
    // Outside the world the centre is turned and moved with the object but not scaled, as it is
    // kept in unscaled object space.
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * state->centerOfMass;
}

// Called by each force method before it touches Bullet. Mass is reapplied only when it differs
// from the applied one and the body was not last applied as kinematic; the other settings are
// applied on every call.
void Rigidbody::PrepareForForces() {
    // Fields may have changed since the last step; impulses act at once and must see them.
    if (Mass != state->appliedMass && !state->appliedKinematic) {
        state->ApplyMassAndKind(*this);
    }
    state->ApplySettings(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (IsKinematic) {
        return;
    }
    btRigidBody& body = *state->body;
    const float mass = state->UsableMass(*this);
    PrepareForForces();
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: with a usable
            // mass of 2, an acceleration of 3 becomes a force of 6.
            body.applyCentralForce(ToBullet(force * mass));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses the linear factor that Bullet applies to
            // forces and impulses, so it is multiplied in here; an axis with factor 0 keeps its
            // speed.
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force) * body.getLinearFactor());
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    if (IsKinematic) {
        return;
    }
    btRigidBody& body = *state->body;
    const float mass = state->UsableMass(*this);
    PrepareForForces();
    // Bullet wants the offset from the centre of mass, not a world point: a centre at (0, 1, 0)
    // and a point at (0, 3, 0) give (0, 2, 0). A zero arm adds no spin.
    const btVector3 arm = ToBullet(worldPosition - WorldCenterOfMass());
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(ToBullet(force), arm);
            break;
        case ForceMode::Acceleration:
            body.applyForce(ToBullet(force * mass), arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(ToBullet(force), arm);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(ToBullet(force * mass), arm);
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (IsKinematic) {
        return;
    }
    btRigidBody& body = *state->body;
    PrepareForForces();
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(ToBullet(torque));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBullet(torque));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + ToBullet(torque) * body.getAngularFactor());
            break;
        case ForceMode::Acceleration:
            // Adds up in the state rather than acting on the Bullet body here, so several calls
            // sum.
            state->pendingAngularAcceleration += torque;
            break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    state->movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    state->moveRotation = rotation.Normalized();
}

void Rigidbody::WakeUp() {
    state->body->activate(true);
}

Vector3 Rigidbody::Position() const {
    if (!state->inWorld) {
        return GetTransform().Position();
    }
    const btTransform& world = state->body->getWorldTransform();
    // Bullet's origin is the centre of mass, so the rotated local offset is taken off to get the
    // object's origin: unrotated, (5, 2, 0) with centre (0, 1, 0) gives (5, 1, 0).
    return FromBullet(world.getOrigin()) - Rotation() * state->centerOfMass;
}

Quaternion Rigidbody::Rotation() const {
    if (!state->inWorld) {
        return GetTransform().Rotation();
    }
    return BulletMath::FromBullet(state->body->getWorldTransform().getRotation()).Normalized();
}

}  // namespace Engine
