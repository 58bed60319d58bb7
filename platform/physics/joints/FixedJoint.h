#pragma once

#include "platform/physics/joints/Joint.h"

namespace Engine {

/// Holds the body in its rest pose against the connected body (or the world): a breakable weld.
class FixedJoint : public Joint {
public:
    template <class V>
    void VisitFields(V& visit) {
        Joint::VisitFields(visit);
    }

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(const JointBuild& build) const override;
};

}  // namespace Engine
