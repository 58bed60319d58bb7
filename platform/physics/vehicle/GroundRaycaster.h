#pragma once

// Engine-internal: what a car's wheels stand on. Bullet's default caster takes only bodies that respond to
// contacts, so it misses static ground (plain collision objects here) and stops at triggers; this one
// keeps the nearest solid shape on the wheels' ground layers that is not the car's own.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class GroundRaycaster : public btVehicleRaycaster {
public:
    GroundRaycaster(const PhysicsWorld& world, const Rigidbody& car, const btCollisionObject& chassis,
                    int groundLayers);

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const PhysicsWorld& world;
    const Rigidbody& car;
    const btCollisionObject& chassis;
    int groundLayers;
};

}  // namespace Engine
