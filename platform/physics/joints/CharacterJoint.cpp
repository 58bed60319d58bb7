/*
 * Builds a six-axis Bullet spring constraint with its linear axes locked at zero, which leaves
 * only rotation: twist about the frame's x, the two swings about y and z. Limits are put in order
 * and clamped in degrees before they become radians, and the springs go on last.
 */
#include "platform/physics/joints/CharacterJoint.h"

#include <algorithm>

#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/joints/JointState.h"

namespace Engine {

TOWNHOLD_COMPONENT(CharacterJoint);

namespace {

void ApplySpring(btGeneric6DofSpring2Constraint& joint, int index, const JointSpring& spring) {
    // Damping alone counts as on. With Spring -5 and Damper 2 the axis gets stiffness 0 and
    // damping 2, so it resists motion without pulling back.
    if (!spring.IsOn()) {
        return;
    }
    joint.enableSpring(index, true);
    joint.setStiffness(index, std::max(spring.Spring, 0.0f));
    joint.setDamping(index, std::max(spring.Damper, 0.0f));
    joint.setEquilibriumPoint(index, 0.0f);
}

}  // namespace

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(const JointBuild& build) const {
    // The connected body is Bullet's first body, so the angles read this body against it.
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(
        build.connected, build.own, build.connectedFrame, build.ownFrame, RO_XYZ);
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    // Swapped limits still make a valid range: 70 and -20 give -20 to 70.
    const float lowTwist = std::clamp(std::min(LowTwistLimit, HighTwistLimit), -180.0f, 180.0f);
    const float highTwist = std::clamp(std::max(LowTwistLimit, HighTwistLimit), -180.0f, 180.0f);
    const float swing1 = std::clamp(Swing1Limit, 0.0f, MAX_SWING1);
    const float swing2 = std::clamp(Swing2Limit, 0.0f, 180.0f);
    joint->setAngularLowerLimit(
        btVector3(lowTwist * Mathf::Deg2Rad, -swing1 * Mathf::Deg2Rad, -swing2 * Mathf::Deg2Rad));
    joint->setAngularUpperLimit(
        btVector3(highTwist * Mathf::Deg2Rad, swing1 * Mathf::Deg2Rad, swing2 * Mathf::Deg2Rad));
    ApplySpring(*joint, 3, TwistSpring);
    ApplySpring(*joint, 4, SwingSpring);
    ApplySpring(*joint, 5, SwingSpring);
    return joint;
}

}  // namespace Engine
