/*
 * Finds what a ray hit belongs to from its shape alone, giving null throughout when nothing was
 * hit.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

Rigidbody* RaycastHit::Rigidbody() const {
    return Collider != nullptr ? Collider->AttachedRigidbody() : nullptr;
}

Transform* RaycastHit::Transform() const {
    if (Collider == nullptr) {
        return nullptr;
    }
    // The member function named Rigidbody hides the class inside this struct, hence the qualified
    // type.
    if (const Engine::Rigidbody* body = Rigidbody()) {
        return &body->GetTransform();
    }
    return &Collider->GetTransform();
}

SceneObject* RaycastHit::GetObject() const {
    return Collider != nullptr ? &Collider->GetObject() : nullptr;
}

}  // namespace Engine
