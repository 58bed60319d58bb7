#pragma once

#include <limits>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

class btTypedConstraint;

namespace Engine {

class PhysicsWorld;
struct JointBuild;
struct JointState;

/// Ties the body on this object to `ConnectedBody`, or to a fixed point in the world when that is unset.
/// The joint works while it is enabled, its object is active and both bodies are simulated; it holds the
/// bodies in the relative pose they had when it was first enabled (its rest pose). A load above
/// `BreakForce` or `BreakTorque` after a physics step breaks it: every component on its object hears
/// `OnJointBreak(BreakForce)` once and the joint is destroyed. A connected body that is destroyed leaves
/// the joint slack; it does not fall back to the world.
class Joint : public Component {
public:
    static constexpr float UNBREAKABLE = std::numeric_limits<float>::infinity();

    Ref<Rigidbody> ConnectedBody;    ///< the other body; unset: the world
    Vector3 Anchor;                  ///< the joint's point, this object's units (scale applies)
    Vector3 Axis{1.0f, 0.0f, 0.0f};  ///< the main axis in this object's space; any non-zero length
    /// Take `ConnectedAnchor` from the rest pose (true) or use it as authored (false).
    bool AutoConfigureConnectedAnchor = true;
    /// The joint's point in the connected object's units, or world units with no connected body. Written
    /// back from the rest pose while `AutoConfigureConnectedAnchor` is on.
    Vector3 ConnectedAnchor;
    float BreakForce = UNBREAKABLE;   ///< newtons, >= 0; absent from data: never breaks
    float BreakTorque = UNBREAKABLE;  ///< newton metres about the anchor, >= 0; absent: never breaks
    bool EnableCollision = false;     ///< whether the two bodies still collide with each other
    /// Kept so joints can be copied whole; this solver always runs its own preprocessing.
    bool EnablePreprocessing = true;
    float MassScale = 1.0f;           ///< kept for copies; this solver treats both bodies at their own mass
    float ConnectedMassScale = 1.0f;  ///< kept for copies; see `MassScale`

    template <class V>
    void VisitFields(V& visit) {
        visit("ConnectedBody", ConnectedBody);
        visit("Anchor", Anchor);
        visit("Axis", Axis);
        visit("AutoConfigureConnectedAnchor", AutoConfigureConnectedAnchor);
        visit("ConnectedAnchor", ConnectedAnchor);
        visit("BreakForce", BreakForce);
        visit("BreakTorque", BreakTorque);
        visit("EnableCollision", EnableCollision);
        visit("EnablePreprocessing", EnablePreprocessing);
        visit("MassScale", MassScale);
        visit("ConnectedMassScale", ConnectedMassScale);
    }

    Joint();
    ~Joint() override;

    /// Takes the current poses of the two objects as the rest pose. Done by itself when first enabled,
    /// and at the next physics step when `ConnectedBody`, `Anchor`, `Axis` (or the connected anchor
    /// while not auto-configured) changed since; call it after setting those in code on a moved object.
    void SetRestPose();
    /// The load the joint carried in the last physics step: newtons on this body, and newton metres
    /// about the anchor; zero while the joint is not working.
    Vector3 CurrentForce() const;
    Vector3 CurrentTorque() const;
    /// Whether the joint holds its bodies now (both simulated, not broken).
    bool IsWorking() const;
    bool IsBroken() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The secondary axis in this object's space; the joint's frame is (Axis, secondary, their cross).
    virtual Vector3 SecondaryAxis() const;
    /// The Bullet constraint between the two bodies, frames already in each body's own frame.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(const JointBuild& build) const = 0;
    /// The constraint in the world; null while the joint is not working or acts by forces.
    btTypedConstraint* Constraint() const;
    /// A joint that acts by forces makes no constraint (its `MakeConstraint` gives null) and pushes the
    /// bodies here before each step instead; it returns the force put on its own body, newtons.
    virtual Vector3 ApplyForces(const JointBuild& build);

private:
    friend class PhysicsWorld;

    /// World hooks: before a step build or drop the constraint; after it, check for a break.
    void Sync(PhysicsWorld& world);
    void PushBodies();
    void Release(PhysicsWorld& world);
    bool Uses(const Rigidbody& body) const;
    bool MeasureAndCheckBreak();
    void Break();
    void CaptureRest(const Rigidbody* connected);
    bool RestInputsChanged(const Rigidbody* connected) const;

    std::unique_ptr<JointState> state;
};

}  // namespace Engine
