#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math/Vector3.h"
#include "platform/data/Reflected.h"
#include "platform/physics/joints/CharacterJoint.h"

namespace Engine {

class Joint;
class Rigidbody;
class Transform;

/// The shape of a ragdoll bone. The numbers are the authored values.
enum class RagdollShape : int {
    Capsule = 0,
    Box = 1,
    Sphere = 2,
};

/// How a ragdoll bone hangs from its parent bone. The numbers are the authored values.
enum class RagdollJointKind : int {
    None = 0,       ///< a loose body
    Character = 1,  ///< ball joint with twist and swing limits (`CharacterJoint`)
    Hinge = 2,      ///< turns about `Axis` only, within [MinAngle, MaxAngle] (`HingeJoint`)
    Fixed = 3,      ///< welded (`FixedJoint`)
};

/// One bone of a ragdoll: the object it is built on, its body and shape, and its joint to the parent.
/// Positions and axes are in the bone object's own space and units.
struct RagdollBone {
    std::string Name;    ///< name of the bone's object below the ragdoll's root (first found, depth first)
    std::string Parent;  ///< the bone it hangs from; "" for the root bone, which gets no joint
    float Mass = 1.0f;   ///< kilograms, > 0

    RagdollShape Shape = RagdollShape::Capsule;
    Vector3 Center;                  ///< the shape's middle, object units
    float Radius = 0.1f;             ///< capsule and sphere, object units, > 0
    float Height = 0.5f;             ///< capsule end to end, object units, >= 2 * Radius
    int Direction = 1;               ///< capsule long axis: 0 x, 1 y, 2 z
    Vector3 Size{0.2f, 0.2f, 0.2f};  ///< box edges, object units

    RagdollJointKind Joint = RagdollJointKind::Character;
    Vector3 Anchor;                       ///< the joint's point, object units (zero: the bone's origin)
    Vector3 Axis{1.0f, 0.0f, 0.0f};       ///< hinge axis, or twist axis of a character joint
    Vector3 SwingAxis{0.0f, 1.0f, 0.0f};  ///< character joint only
    float LowTwistLimit = -20.0f;         ///< degrees, -180..0 (character)
    float HighTwistLimit = 20.0f;         ///< degrees, 0..180 (character)
    float Swing1Limit = 30.0f;            ///< degrees each way about `SwingAxis`, 0..85 (character)
    float Swing2Limit = 30.0f;            ///< degrees each way about the third axis, 0..180 (character)
    JointSpring Spring;                   ///< pull back to the rest pose on all turning axes (character)
    float MinAngle = -90.0f;              ///< degrees, -180..180 (hinge)
    float MaxAngle = 0.0f;                ///< degrees, -180..180, >= MinAngle (hinge)
    std::optional<float> BreakForce;      ///< newtons; absent: never breaks
    std::optional<float> BreakTorque;     ///< newton metres; absent: never breaks

    template <class V>
    void VisitFields(V& visit) {
        visit("Name", Name);
        visit("Parent", Parent);
        visit("Mass", Mass);
        visit("Shape", Shape);
        visit("Center", Center);
        visit("Radius", Radius);
        visit("Height", Height);
        visit("Direction", Direction);
        visit("Size", Size);
        visit("Joint", Joint);
        visit("Anchor", Anchor);
        visit("Axis", Axis);
        visit("SwingAxis", SwingAxis);
        visit("LowTwistLimit", LowTwistLimit);
        visit("HighTwistLimit", HighTwistLimit);
        visit("Swing1Limit", Swing1Limit);
        visit("Swing2Limit", Swing2Limit);
        visit("Spring", Spring);
        visit("MinAngle", MinAngle);
        visit("MaxAngle", MaxAngle);
        visit("BreakForce", BreakForce);
        visit("BreakTorque", BreakTorque);
    }
};

/// What `RagdollDescription::Build` made, in bone order (null where a bone was missing).
struct RagdollParts {
    std::vector<Rigidbody*> Bodies;
    std::vector<Joint*> Joints;  ///< one per bone that hangs from a parent
};

/// A ragdoll as data (`content/units/ragdolls/`): which objects of a character's hierarchy become
/// jointed bodies. Built onto an instance by `RagdollBuilder`, so a ragdoll template is a plain skeleton
/// with that one component on its root.
class RagdollDescription : public Asset {
public:
    std::vector<RagdollBone> Bones;   ///< any order; names unique
    std::string Layer = "Ragdoll";    ///< layer name given to every bone object; "" keeps theirs
    float Drag = 0.0f;                ///< linear damping of every bone body, per second, >= 0
    float AngularDrag = 0.05f;        ///< angular damping of every bone body, per second, >= 0
    float MaxAngularVelocity = 7.0f;  ///< radians per second, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("Bones", Bones);
        visit("Layer", Layer);
        visit("Drag", Drag);
        visit("AngularDrag", AngularDrag);
        visit("MaxAngularVelocity", MaxAngularVelocity);
    }

    /// Adds the bodies, shapes and joints to the bones below (or at) `root`, posed as they are now, which
    /// becomes the joints' rest pose. Missing bones and parents are reported and left out.
    RagdollParts Build(Transform& root) const;
};

}  // namespace Engine
