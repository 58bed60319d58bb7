#include "platform/physics/BodyState.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Physics.h"

namespace Engine {
namespace {

/// Bullet keeps (1 - damping)^dt of the velocity per step; a drag d keeps 1 - d * dt of it.
float BulletDamping(float drag) {
    if (!(drag > 0.0f)) {
        return 0.0f;
    }
    const float kept = 1.0f - drag * Time::FIXED_STEP;
    if (kept <= 0.0f) {
        return 1.0f;
    }
    return 1.0f - std::pow(kept, 1.0f / Time::FIXED_STEP);
}

btVector3 Factors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return {HasFlag(constraints, x) ? 0.0f : 1.0f, HasFlag(constraints, y) ? 0.0f : 1.0f,
            HasFlag(constraints, z) ? 0.0f : 1.0f};
}

}  // namespace

BodyState::BodyState() : compound(std::make_unique<btCompoundShape>()) {
    // The library's memory is set up as the program starts; asking for it here keeps it in every
    // program that builds bodies.
    static_cast<void>(BulletMemory::Active());
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(-1);
    body->forceActivationState(DISABLE_DEACTIVATION);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

float BodyState::UsableMass(const Rigidbody& owner) {
    if (owner.Mass > 0.0f && std::isfinite(owner.Mass)) {
        return owner.Mass;
    }
    if (!massReported) {
        massReported = true;
        Log::Error("[Physics] Rigidbody on '" + owner.GetObject().Name() +
                   "': mass must be positive; using 1");
    }
    return 1.0f;
}

void BodyState::ApplyMassAndKind(const Rigidbody& owner) {
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (owner.IsKinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (!appliedKinematic) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
    } else {
        if (appliedKinematic) {
            // Bullet gave the kinematic body the speed of its last sweep; a body let go of starts at
            // rest, as its reported velocity (zero while kinematic) says.
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        const float mass = UsableMass(owner);
        btVector3 inertia(1, 1, 1);
        if (compound->getNumChildShapes() > 0) {
            compound->calculateLocalInertia(mass, inertia);
        } else {
            // A body without solid shapes turns like a unit cube.
            inertia *= mass / 6.0f;
        }
        body->setMassProps(mass, inertia);
    }
    body->setCollisionFlags(flags);
    body->forceActivationState(DISABLE_DEACTIVATION);
    appliedMass = owner.Mass;
    appliedKinematic = owner.IsKinematic;
    // New mass props change what Bullet derives from gravity and the frozen axes: write them again.
    settingsApplied = false;
    ApplySettings(owner);
    body->updateInertiaTensor();
}

void BodyState::ApplySettings(const Rigidbody& owner) {
    const bool all = !settingsApplied;
    settingsApplied = true;
    if (all || owner.Drag != appliedDrag || owner.AngularDrag != appliedAngularDrag) {
        appliedDrag = owner.Drag;
        appliedAngularDrag = owner.AngularDrag;
        body->setDamping(BulletDamping(owner.Drag), BulletDamping(owner.AngularDrag));
    }
    const bool falls = owner.UseGravity && !owner.IsKinematic;
    const Vector3 gravity = falls ? Physics::Gravity() : Vector3::Zero();
    if (all || falls != appliedFalls || !Vector3::ExactlyEqual(gravity, appliedGravity)) {
        appliedFalls = falls;
        appliedGravity = gravity;
        body->setGravity(BulletMath::ToBullet(gravity));
    }
    if (all || owner.Constraints != appliedConstraints) {
        appliedConstraints = owner.Constraints;
        using C = RigidbodyConstraints;
        body->setLinearFactor(
            Factors(owner.Constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        body->setAngularFactor(
            Factors(owner.Constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    }
}

btTransform BodyState::ObjectFrame(const Rigidbody& owner) {
    const Transform& transform = owner.GetTransform();
    return BulletMath::Pose(transform.Position(), transform.Rotation());
}

}  // namespace Engine
