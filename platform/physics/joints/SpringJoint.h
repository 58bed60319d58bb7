#pragma once

#include "platform/physics/joints/Joint.h"

namespace Engine {

/// A spring between the anchor and the connected anchor: while their distance is outside
/// [MinDistance - Tolerance, MaxDistance + Tolerance] it pulls (or pushes) them back to the nearest end of
/// [MinDistance, MaxDistance], damped along the line between them. Both bodies turn freely. It breaks when
/// its pull passes `BreakForce`.
class SpringJoint : public Joint {
public:
    float Spring = 10.0f;      ///< newtons per metre beyond the range, >= 0
    float Damper = 0.2f;       ///< newton seconds per metre, along the line, >= 0
    float MinDistance = 0.0f;  ///< metres, >= 0
    float MaxDistance = 0.0f;  ///< metres, >= MinDistance
    float Tolerance = 0.025f;  ///< metres of slack at both ends of the range, >= 0

    template <class V>
    void VisitFields(V& visit) {
        Joint::VisitFields(visit);
        visit("Spring", Spring);
        visit("Damper", Damper);
        visit("MinDistance", MinDistance);
        visit("MaxDistance", MaxDistance);
        visit("Tolerance", Tolerance);
    }

protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(const JointBuild& build) const override;
    Vector3 ApplyForces(const JointBuild& build) override;
};

}  // namespace Engine
