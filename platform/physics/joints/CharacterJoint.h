#pragma once

#include "platform/physics/joints/Joint.h"

namespace Engine {

/// A pull back towards the rest pose; both zero: none.
struct JointSpring {
    float Spring = 0.0f;  ///< newton metres per radian away from the rest pose, >= 0
    float Damper = 0.0f;  ///< newton metre seconds per radian, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("Spring", Spring);
        visit("Damper", Damper);
    }
    bool IsOn() const { return Spring > 0.0f || Damper > 0.0f; }
};

/// A ball joint with limits, for shoulders, hips, spine and neck: the body twists about `Axis` within
/// [LowTwistLimit, HighTwistLimit] and swings about `SwingAxis` within ±Swing1Limit and about the axis
/// across both within ±Swing2Limit, all from the rest pose and relative to the connected body.
class CharacterJoint : public Joint {
public:
    /// The largest swing about `SwingAxis` the solver takes; wider limits are cut to it.
    static constexpr float MAX_SWING1 = 85.0f;

    Vector3 SwingAxis{0.0f, 1.0f, 0.0f};  ///< this object's space; made perpendicular to `Axis`
    float LowTwistLimit = -20.0f;         ///< degrees, -180..0
    float HighTwistLimit = 70.0f;         ///< degrees, 0..180
    float Swing1Limit = 40.0f;            ///< degrees each way about `SwingAxis`, 0..MAX_SWING1
    float Swing2Limit = 40.0f;            ///< degrees each way about the third axis, 0..180
    JointSpring TwistSpring;              ///< pull back about `Axis`
    JointSpring SwingSpring;              ///< pull back about both swing axes

    template <class V>
    void VisitFields(V& visit) {
        Joint::VisitFields(visit);
        visit("SwingAxis", SwingAxis);
        visit("LowTwistLimit", LowTwistLimit);
        visit("HighTwistLimit", HighTwistLimit);
        visit("Swing1Limit", Swing1Limit);
        visit("Swing2Limit", Swing2Limit);
        visit("TwistSpring", TwistSpring);
        visit("SwingSpring", SwingSpring);
    }

protected:
    Vector3 SecondaryAxis() const override { return SwingAxis; }
    std::unique_ptr<btTypedConstraint> MakeConstraint(const JointBuild& build) const override;
};

}  // namespace Engine
