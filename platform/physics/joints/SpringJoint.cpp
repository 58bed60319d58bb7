/*
 * Works out a damped spring force between two anchor points by hand and applies it to the bodies,
 * giving the solver no constraint. It returns the force put on the joint's own body, or zero while
 * the spring is idle.
 */
#include "platform/physics/joints/SpringJoint.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"
#include "platform/physics/joints/JointState.h"

namespace Engine {

TOWNHOLD_COMPONENT(SpringJoint);

using BulletMath::FromBullet;

std::unique_ptr<btTypedConstraint> SpringJoint::MakeConstraint(const JointBuild&) const {
    return nullptr;
}

Vector3 SpringJoint::ApplyForces(const JointBuild& build) {
    const btVector3 ownAnchor = build.own.getWorldTransform() * build.ownFrame.getOrigin();
    const btVector3 connectedAnchor = build.connected.getWorldTransform() * build.connectedFrame.getOrigin();
    const btVector3 offset = ownAnchor - connectedAnchor;
    const float distance = offset.length();
    // Negative or reversed settings are tamed here, so low <= high and the slack is never
    // negative.
    const float low = std::max(MinDistance, 0.0f);
    const float high = std::max(MaxDistance, low);
    const float slack = std::max(Tolerance, 0.0f);
    float stretch = 0.0f;
    // Slack only decides when the spring acts; stretch is measured from the range's end. With the
    // defaults, a distance of 0.03 passes 0.025 and pulls with 10 * 0.03 = 0.3 newtons, before
    // damping.
    if (distance > high + slack) {
        stretch = distance - high;
    } else if (distance < low - slack) {
        stretch = distance - low;
    }
    // Nearly coincident anchors give no direction to divide out.
    if (stretch == 0.0f || distance < 1e-6f) {
        return Vector3::Zero();
    }
    const btVector3 along = offset / distance;
    const btVector3 ownArm = ownAnchor - build.own.getCenterOfMassPosition();
    const btVector3 connectedArm = connectedAnchor - build.connected.getCenterOfMassPosition();
    const float closing =
        (build.own.getVelocityInLocalPoint(ownArm) - build.connected.getVelocityInLocalPoint(connectedArm))
            .dot(along);
    // `along` points from the connected anchor to the own one, so a positive stretch needs the
    // minus sign to pull inward.
    const btVector3 force = along * -(std::max(Spring, 0.0f) * stretch + std::max(Damper, 0.0f) * closing);
    build.own.applyForce(force, ownArm);
    if (build.connected.getInvMass() > 0.0f) {
        build.connected.applyForce(-force, connectedArm);
    }
    return FromBullet(force);
}

}  // namespace Engine
