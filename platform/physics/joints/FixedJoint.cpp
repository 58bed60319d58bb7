/*
 * Welds the two bodies with a Bullet fixed constraint between their rest frames; building,
 * rebuilding and breaking are left to the base class.
 */
#include "platform/physics/joints/FixedJoint.h"

#include "platform/data/TypeRegistry.h"
#include "platform/physics/joints/JointState.h"

namespace Engine {

TOWNHOLD_COMPONENT(FixedJoint);

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(const JointBuild& build) const {
    return std::make_unique<btFixedConstraint>(build.own, build.connected, build.ownFrame,
                                               build.connectedFrame);
}

}  // namespace Engine
