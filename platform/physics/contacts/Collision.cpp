/*
 * Resolves the other side of a contact to scene objects; the transform prefers the body, while
 * object and root start from the shape.
 */
#include "platform/physics/contacts/Collision.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

SceneObject& Collision::GetObject() const {
    return Collider->GetObject();
}

Transform& Collision::Transform() const {
    return Rigidbody != nullptr ? Rigidbody->GetTransform() : Collider->GetTransform();
}

Transform& Collision::Root() const {
    return Collider->GetTransform().Root();
}

}  // namespace Engine
