/*
 * Builds a Bullet hinge from the two rest frames, each turned so that the joint's main axis
 * becomes the hinge axis. Limits are applied only when asked for, and the angle is read back from
 * the live constraint.
 */
#include "platform/physics/joints/HingeJoint.h"

#include <algorithm>

#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/joints/JointState.h"

namespace Engine {

TOWNHOLD_COMPONENT(HingeJoint);

namespace {

/// Bullet turns a hinge about the frame's z axis; ours is the frame's x axis.
btTransform ZAlongX(const btTransform& frame) {
    // A quarter turn about y carries local z onto the frame's x. Both frames need the same turn,
    // or the rest pose would not read as zero.
    return frame * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
}

}  // namespace

float HingeJoint::Angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(Constraint());
    return hinge != nullptr ? hinge->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(const JointBuild& build) const {
    auto hinge = std::make_unique<btHingeConstraint>(build.own, build.connected, ZAlongX(build.ownFrame),
                                                     ZAlongX(build.connectedFrame));
    if (UseLimits) {
        const float low = std::clamp(std::min(Limits.Min, Limits.Max), -180.0f, 180.0f);
        const float high = std::clamp(std::max(Limits.Min, Limits.Max), -180.0f, 180.0f);
        hinge->setLimit(low * Mathf::Deg2Rad, high * Mathf::Deg2Rad);
    }
    return hinge;
}

}  // namespace Engine
