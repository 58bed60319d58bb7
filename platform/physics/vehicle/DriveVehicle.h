#pragma once

// Engine-internal: Bullet's ray-cast vehicle with wheels that have mass and spin. Bullet's own friction
// drops the brake while an engine force is applied, rolls its wheels at whatever speed the body has and
// caps grip the same along and across a wheel; here each wheel spins on its own, motor and brake torque
// act together on that spin, and the ground grips the tyre by how far its rim speed slips from the road.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <span>
#include <vector>

namespace Engine {

class WheelCollider;

class DriveVehicle : public btRaycastVehicle {
public:
    /// `wheels` are the body's wheels, in the order they were added with `addWheel`; they outlive it.
    DriveVehicle(btRigidBody& chassis, btVehicleRaycaster& raycaster, std::span<WheelCollider* const> wheels);

    /// Steering in, one Bullet vehicle step, then each wheel's spin, ground contact and pose out.
    void updateAction(btCollisionWorld* world, btScalar step) override;
    void updateFriction(btScalar step) override;

    static btVehicleTuning TuningOf(const WheelCollider& wheel);

private:
    /// `spin` slowed by `brake` toward standstill, never past it.
    static float TowardRest(float spin, float brake);
    /// The road's grip on a grounded wheel this step; false when it slides (or finds no grip), so the
    /// brake acts on the wheel's spin alone.
    bool Grip(int index, float inertia, float step);
    void ApplySideGrip(int index);

    std::span<WheelCollider* const> wheels;
    // Per wheel, this step: the ground's axis across the wheel and the sideways impulse along it, applied
    // once every wheel has measured the body (as Bullet does).
    std::vector<btVector3> sideAxis;
    std::vector<btScalar> sideImpulse;
};

}  // namespace Engine
