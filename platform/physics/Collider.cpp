/*
 * Enters a collider into the physics world and takes it out as the component is enabled, disabled
 * or destroyed, and answers where it is and which body it belongs to. The body comes from the last
 * placement when there is one, otherwise from a search up the object tree.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

Collider::Collider() : state(std::make_unique<ColliderState>()) {}

// The derived part is already gone here, so its virtual methods can no longer be reached.
Collider::~Collider() {
    if (state->registered) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->RemoveCollider(*this, ContactTracker::Leave::Silently);
        }
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->RemoveCollider(*this, ContactTracker::Leave::NotifyNow);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (state->placed) {
        return state->body;
    }
    return GetObject().GetComponentInParent<Rigidbody>(true);
}

Engine::Bounds Collider::Bounds() const {
    // Owns any shape built just for this call, so it must outlive `shape`.
    ColliderShape scratch;
    const btCollisionShape* shape = ColliderShapes::Current(*this, scratch);
    Engine::Bounds bounds(GetTransform().TransformPoint(LocalCenter()), Vector3::Zero());
    if (shape != nullptr) {
        btVector3 min;
        btVector3 max;
        shape->getAabb(ColliderShapes::WorldPose(*this), min, max);
        bounds.SetMinMax(BulletMath::FromBullet(min), BulletMath::FromBullet(max));
    }
    return bounds;
}

Vector3 Collider::ClosestPointOnBounds(Vector3 point) const {
    return Bounds().ClosestPoint(point);
}

}  // namespace Engine
