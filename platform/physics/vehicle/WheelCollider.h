#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace Engine {

struct WheelState;

/// How a tyre grips in one direction: the road's friction coefficient under it and a factor on that.
struct WheelFriction {
    float Grip = 1.2f;       ///< friction coefficient: the largest grip force per newton of wheel load
    float Stiffness = 1.0f;  ///< factor on the grip in this direction, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("Grip", Grip);
        visit("Stiffness", Stiffness);
    }
};

/// One simulated wheel of the body above it (on its object or an ancestor). The object's position is the
/// top of the suspension; the wheel hangs `SuspensionDistance` below it along the body's down and rolls
/// along the body's forward. Every physics step the wheel is cast down to the ground, springs the body up,
/// turns with its motor and brake torque and grips the ground along and across its rolling direction,
/// within one friction circle. A positive steer angle turns it right, toward the body's +x.
class WheelCollider : public Component {
public:
    float Radius = 0.35f;              ///< metres, > 0
    float SuspensionDistance = 0.25f;  ///< rest length of the spring, metres, >= 0
    /// Spring per kilogram of the body it carries (so a heavier car sits as low), newtons per metre per kg.
    float SuspensionStiffness = 40.0f;
    float SuspensionDamping = 4.0f;  ///< damping per kilogram, compressing and relaxing alike
    float Mass = 20.0f;              ///< kilograms, > 0; the wheel spins as a disc: ½·m·r²
    WheelFriction ForwardFriction;
    WheelFriction SidewaysFriction;
    int GroundLayers = Physics::DEFAULT_RAYCAST_LAYERS;  ///< what the wheel stands on; never triggers

    template <class V>
    void VisitFields(V& visit) {
        visit("Radius", Radius);
        visit("SuspensionDistance", SuspensionDistance);
        visit("SuspensionStiffness", SuspensionStiffness);
        visit("SuspensionDamping", SuspensionDamping);
        visit("Mass", Mass);
        visit("ForwardFriction", ForwardFriction);
        visit("SidewaysFriction", SidewaysFriction);
        visit("GroundLayers", GroundLayers);
    }

    /// Newton metres about the axle; positive drives forward.
    float MotorTorque = 0.0f;
    /// Newton metres, >= 0: slows the wheel's spin toward standstill, never past it.
    float BrakeTorque = 0.0f;
    /// Degrees about the body's up; positive turns right.
    float SteerAngle = 0.0f;

    WheelCollider();
    ~WheelCollider() override;

    /// Spin in revolutions per minute, positive rolling forward.
    float Rpm() const;
    /// Whether the last step found ground under it.
    bool IsGrounded() const;
    /// The wheel's centre and turn (steering and rolling) after the last step; the object's own pose until
    /// the wheel has stepped.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Vehicles;
    friend class DriveVehicle;

    std::unique_ptr<WheelState> state;
};

}  // namespace Engine
