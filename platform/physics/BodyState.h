#pragma once

// Engine-internal: what a rigid body keeps of its Bullet side. Only the physics facility includes it.

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

class Collider;

struct BodyState {
    BodyState();

    /// Mass, inertia and kind (dynamic or kinematic) from the component. A change of kind is made while
    /// the body is out of the world.
    void ApplyMassAndKind(const Rigidbody& owner);
    /// Damping, gravity and frozen axes, before every step and every push: only what changed since the
    /// last time reaches Bullet.
    void ApplySettings(const Rigidbody& owner);
    /// The authored mass, or 1 (reported once) when it is not positive.
    float UsableMass(const Rigidbody& owner);
    /// The object's pose without scale: the frame the centre of mass and the shapes are given in.
    static btTransform ObjectFrame(const Rigidbody& owner);

    // The compound holds the body's solid shapes, in the frame of the centre of mass.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;      ///< compound child i is children[i]
    std::vector<btTransform> childPoses;  ///< each child's pose in the object's frame when last placed

    bool registered = false;  ///< active and enabled: the world keeps it
    bool inWorld = false;
    bool rebuild = true;  ///< its shapes, mass or kind changed: rebuild before the next step

    Vector3 centerOfMass;  ///< object frame
    bool customCenterOfMass = false;
    float appliedMass = 0;
    bool appliedKinematic = false;

    Vector3 pulledPosition;  ///< the object's pose right after the last step, to spot writes to it
    Quaternion pulledRotation;
    bool hasPulledPose = false;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    Vector3 pendingAngularAcceleration;  ///< radians per second squared, for the next step
    Vector3 velocityBeforeStep;
    bool massReported = false;
    uint64_t layerBits = 0;  ///< its shapes' layers as of the step being simulated (`LayerTable::BitOf`)

    // What ApplySettings last gave Bullet; `settingsApplied` false makes it write everything again.
    bool settingsApplied = false;
    float appliedDrag = 0;
    float appliedAngularDrag = 0;
    bool appliedFalls = false;
    Vector3 appliedGravity;
    RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;
};

}  // namespace Engine
