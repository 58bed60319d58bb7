#pragma once

#include "platform/physics/joints/Joint.h"

namespace Engine {

/// The turning range of a hinge, about its axis from the rest pose.
struct JointLimits {
    float Min = 0.0f;  ///< degrees, -180..180, <= Max
    float Max = 0.0f;  ///< degrees, -180..180, >= Min

    template <class V>
    void VisitFields(V& visit) {
        visit("Min", Min);
        visit("Max", Max);
    }
};

/// Lets the body turn only about `Axis` through `Anchor` (a door, an elbow, a knee). The angle is this
/// body's turn about the axis relative to the connected body (or the world) since the rest pose, positive
/// by the right-hand rule.
class HingeJoint : public Joint {
public:
    bool UseLimits = false;  ///< keep the angle within `Limits`; off: turns freely
    JointLimits Limits;

    template <class V>
    void VisitFields(V& visit) {
        Joint::VisitFields(visit);
        visit("UseLimits", UseLimits);
        visit("Limits", Limits);
    }

    /// Degrees, -180..180; 0 while the joint is not working.
    float Angle() const;

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(const JointBuild& build) const override;
};

}  // namespace Engine
