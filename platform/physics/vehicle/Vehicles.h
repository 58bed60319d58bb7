#pragma once

// Engine-internal: the world's wheeled bodies. Wheels register as they are switched on; every body with
// wheels gets one Bullet vehicle, stepped exactly while the body is simulated and built again when its
// wheels or its centre of mass change. The vehicles step just before the world does, as a pre-step
// action would: their spring and grip impulses join gravity and contacts in the same solve, so a car at
// rest reads no velocity (Bullet's own actions run after the bodies moved).

#include <memory>
#include <vector>

#include "platform/core/math/Vector3.h"

namespace Engine {

class DriveVehicle;
class GroundRaycaster;
class PhysicsWorld;
class Rigidbody;
class WheelCollider;

class Vehicles {
public:
    Vehicles();
    ~Vehicles();

    void Add(WheelCollider& wheel);
    void Remove(PhysicsWorld& world, WheelCollider& wheel);
    /// Before a step: vehicles in for bodies simulated now, out for the others.
    void Sync(PhysicsWorld& world);
    /// One vehicle step of every acting vehicle, right before the world's step of the same length.
    void Step(PhysicsWorld& world, float seconds);
    /// A body leaves the world (and may be deleted next): its vehicle goes with it.
    void Forget(PhysicsWorld& world, const Rigidbody& body);
    /// A body arrived: a wheel still without one may have it now.
    void BodyAdded();
    /// The world goes: every vehicle out, every wheel unregistered.
    void ReleaseAll(PhysicsWorld& world);
    /// Vehicles acting in the world now.
    int Acting() const;

private:
    struct Rig;

    void Regroup(PhysicsWorld& world);
    void Build(PhysicsWorld& world, Rig& rig);
    static void TakeOut(PhysicsWorld& world, Rig& rig);

    std::vector<WheelCollider*> wheels;
    std::vector<std::unique_ptr<Rig>> rigs;
    // Kept from one regrouping to the next so that one changing nothing allocates nothing: the bodies
    // with wheels and each one's wheels as they stand now, and the rigs being put together.
    std::vector<Rigidbody*> groupBodies;
    std::vector<std::vector<WheelCollider*>> groupWheels;
    std::vector<std::unique_ptr<Rig>> grouped;
    bool regroup = false;
    int wheelsWithoutBody = 0;
};

}  // namespace Engine
