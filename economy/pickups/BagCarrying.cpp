/*
 * Switches a bag between riding on a carrier and lying loose in the world, and throws it. The
 * functions keep no state; the caller owns the collider buffer and the push. A throw takes two
 * calls: `ThrowOff` frees the bag and returns the push, and `Throw` applies it later.
 */
#include "economy/pickups/BagCarrying.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace MainProject::BagCarrying {

void SetCarried(Engine::SceneObject& bag, bool carried, std::vector<Engine::Collider*>& colliders) {
    // The caller's vector is reused, so old entries must go before the bag's shapes are collected.
    colliders.clear();
    bag.GetComponentsInChildren(colliders, true);
    for (Engine::Collider* shape : colliders) {
        shape->SetEnabled(!carried);
    }
    if (Engine::Rigidbody* body = bag.GetComponent<Engine::Rigidbody>()) {
        body->IsKinematic = carried;
    }
}

Engine::Vector3 ThrowOff(Engine::SceneObject& bag, std::vector<Engine::Collider*>& colliders,
                         float forwardForce, float upForce) {
    Engine::Transform& transform = bag.GetTransform();
    transform.SetParent(nullptr);
    SetCarried(bag, false, colliders);
    // Up is the world's, forward is the bag's own: with forward (0, 0, 1), `upForce` 3 and
    // `forwardForce` 10 the push is (0, 3, 10).
    return Engine::Vector3::Up() * upForce + transform.Forward() * forwardForce;
}

void Throw(Engine::SceneObject& bag, Engine::Vector3 force, Engine::ForceMode mode) {
    if (Engine::Rigidbody* body = bag.GetComponent<Engine::Rigidbody>()) {
        body->AddForce(force, mode);
    }
}

}  // namespace MainProject::BagCarrying
