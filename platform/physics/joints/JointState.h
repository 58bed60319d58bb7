#pragma once

// Engine-internal: what a joint keeps of its Bullet side. Only the physics facility includes it.

#include <memory>

#include "platform/core/EngineObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/joints/Joint.h"

namespace Engine {

/// What a joint kind needs to make its constraint. Body A is this joint's own body, B the connected one
/// (Bullet's fixed body for the world); each frame is the joint's frame in that body's own frame (centre
/// of mass), with x along `Axis` and y along the secondary axis.
struct JointBuild {
    btRigidBody& own;
    btRigidBody& connected;
    btTransform ownFrame;
    btTransform connectedFrame;
};

/// The inputs a rest pose was taken from; a change retakes it.
struct JointRestInputs {
    ObjectHandle connected;
    Vector3 anchor;
    Vector3 axis;
    Vector3 secondary;
    bool autoConfigure = true;
    Vector3 connectedAnchor;
};

struct JointState {
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    bool registered = false;  ///< active and enabled: the world keeps it
    bool broken = false;
    bool ownIsA = true;     ///< which side of the constraint is this joint's own body
    bool byForces = false;  ///< working without a constraint: pushes the bodies itself

    // What the built constraint was made from; a change rebuilds it.
    const Rigidbody* builtOwn = nullptr;
    const Rigidbody* builtConnected = nullptr;
    Vector3 builtOwnCenter;
    Vector3 builtConnectedCenter;

    /// The joint's frame in the own object's frame and in the connected object's frame (or the world),
    /// both without scale and without centre of mass.
    btTransform restOwn;
    btTransform restConnected;
    bool hasRest = false;
    JointRestInputs restInputs;

    Vector3 lastForce;
    Vector3 lastTorque;
    bool missingBodyReported = false;
    bool selfConnectedReported = false;
};

}  // namespace Engine
