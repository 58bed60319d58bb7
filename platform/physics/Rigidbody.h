#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"

namespace Engine {

struct BodyState;

/// Axes a body may not move along or turn about; flags that combine. The numbers are the authored values.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints flags, RigidbodyConstraints flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

/// A simulated body. The shapes on its object and below it (down to the next body) make its form. Its
/// object's pose follows the simulation after every physics step; writing the object's transform moves
/// the body there before the next step (a teleport that keeps the velocity). A kinematic body is not
/// simulated: it follows its transform and pushes dynamic bodies out of its way. Bodies never sleep. With
/// the component disabled the body is out of the simulation and its shapes are static.
class Rigidbody : public Component {
public:
    static constexpr float DEFAULT_MAX_ANGULAR_VELOCITY = 7.0f;

    float Mass = 1.0f;          ///< kilograms, > 0
    float Drag = 0.0f;          ///< linear damping, fraction of the velocity lost per second, >= 0
    float AngularDrag = 0.05f;  ///< angular damping, fraction of the spin lost per second, >= 0
    bool UseGravity = true;     ///< falls with `Physics::Gravity()`; true or false
    /// Follows its transform instead of being simulated; switching it on zeroes the velocities.
    bool IsKinematic = false;
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;  ///< frozen axes, world space
    float MaxAngularVelocity = DEFAULT_MAX_ANGULAR_VELOCITY;        ///< radians per second, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("Mass", Mass);
        visit("Drag", Drag);
        visit("AngularDrag", AngularDrag);
        visit("UseGravity", UseGravity);
        visit("IsKinematic", IsKinematic);
        visit("Constraints", Constraints);
        visit("MaxAngularVelocity", MaxAngularVelocity);
    }

    Rigidbody();
    ~Rigidbody() override;

    /// Metres per second, world space; zero while kinematic.
    Vector3 Velocity() const;
    /// Ignored while kinematic.
    void SetVelocity(Vector3 velocity);
    /// Radians per second about world axes; zero while kinematic.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    /// The centre of mass in the object's own space (rotation and position, not scale). Unless set, the
    /// volume-weighted centre of the body's shapes.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    /// Back to the centre computed from the shapes.
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    /// Through the centre of mass; ignored while kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    /// About world axes.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// About the object's own axes.
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    /// Where the body goes at the next physics step (a kinematic body sweeps there, pushing what it meets).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    /// Bodies here never sleep; kept for the callers that wake them.
    void WakeUp();

    /// The body's pose as the simulation has it (its object's pose after the last step).
    Vector3 Position() const;
    Quaternion Rotation() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Joint;
    friend class Vehicles;

    void PrepareForForces();

    std::unique_ptr<BodyState> state;
};

}  // namespace Engine
