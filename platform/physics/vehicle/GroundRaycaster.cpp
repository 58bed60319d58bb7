/*
 * Finds what a car's wheels stand on by casting a ray through the Bullet world and keeping the
 * closest hit that counts as ground. Candidates are filtered twice: whole objects before the exact
 * ray test, then the single collider that was struck, since one body can carry several. A rejected
 * hit leaves the ray's reach as it was, so ground behind a trigger or behind the car's own shapes
 * is still found.
 */
#include "platform/physics/vehicle/GroundRaycaster.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletClock.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {

bool OnLayers(int layers, int layer) {
    // A layer outside 0..31 is read as layer 0, which keeps the shift within the mask's width.
    // With a mask of 5, layer 2 passes, layer 1 does not, and layer 40 passes as layer 0.
    const int bit = layer >= 0 && layer < 32 ? layer : 0;
    return ((layers >> bit) & 1) != 0;
}

/// The nearest hit on a solid ground shape; others are passed over inside Bullet so the ray goes on.
class NearestGround : public btCollisionWorld::RayResultCallback {
public:
    NearestGround(const PhysicsWorld& world, const Rigidbody& car, const btCollisionObject& chassis,
                  int layers)
        : world(world), car(car), chassis(chassis), layers(layers) {}

    btVector3 normal{0, 1, 0};

    bool Counts(const Collider& collider) const {
        const ColliderState& state = ColliderShapes::StateOf(collider);
        return state.placed && !state.placedAsTrigger && state.body != &car &&
               OnLayers(layers, collider.GetObject().Layer());
    }
    // Replaces Bullet's own group and mask test. A body other than the chassis passes whole,
    // because its colliders may differ; addSingleResult then judges the one that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == PhysicsWorld::KIND_SHAPE) {
            return Counts(*static_cast<const Collider*>(object->getUserPointer()));
        }
        return object != &chassis && object->getUserIndex() == PhysicsWorld::KIND_BODY;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* found = world.ColliderAt(result.m_collisionObject, child);
        if (found == nullptr || !Counts(*found)) {
            // The unchanged fraction tells Bullet to go on searching as far as before.
            return m_closestHitFraction;
        }
        // A normal is a direction, so a local one takes the object's rotation but not its
        // position.
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // hasHit() tests this pointer, so it is set only for a hit that counts.
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

private:
    const PhysicsWorld& world;
    const Rigidbody& car;
    const btCollisionObject& chassis;
    int layers;
};

}  // namespace

GroundRaycaster::GroundRaycaster(const PhysicsWorld& world, const Rigidbody& car,
                                 const btCollisionObject& chassis, int groundLayers)
    : world(world), car(car), chassis(chassis), groundLayers(groundLayers) {}

void* GroundRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    NearestGround nearest(world, car, chassis, groundLayers);
    {
        const BulletClock::Scope timed;
        const_cast<PhysicsWorld&>(world).Dynamics().rayTest(from, to, nearest);
    }
    if (!nearest.hasHit()) {
        return nullptr;
    }
    result.m_hitPointInWorld = from.lerp(to, nearest.m_closestHitFraction);
    result.m_hitNormalInWorld = nearest.normal.normalized();
    result.m_distFraction = nearest.m_closestHitFraction;
    // Bullet only asks whether something was hit; it stands the wheel on its fixed body either way.
    return const_cast<btCollisionObject*>(nearest.m_collisionObject);
}

}  // namespace Engine
