#pragma once

#include <vector>

#include "platform/core/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One point where two shapes touch, seen from the shape that receives the notification.
struct ContactPoint {
    Vector3 Point;                      ///< world units, midway between the two surfaces
    Vector3 Normal;                     ///< unit length, from the other shape towards this one
    float Separation = 0;               ///< world units, negative while the shapes overlap
    Collider* ThisCollider = nullptr;   ///< the receiving side's shape
    Collider* OtherCollider = nullptr;  ///< the shape touched
};

/// What a collision notification tells about the other side. Valid only during the call.
struct Collision {
    Engine::Collider* Collider = nullptr;  ///< the other shape; never null inside a notification
    Engine::Rigidbody* Rigidbody =
        nullptr;  ///< the other shape's body (its `Mass` is readable); null when static
    /// Metres per second: the other body's velocity minus this one's, both as they were before the solver
    /// ran (a static side counts as still). Zero in an exit.
    Vector3 RelativeVelocity;
    std::vector<ContactPoint> Contacts;  ///< in the order the simulation found them; empty in an exit

    /// The other shape's own object.
    SceneObject& GetObject() const;
    /// The other body's transform when the other shape belongs to a body, else the other shape's.
    Engine::Transform& Transform() const;
    /// The root of the other shape's hierarchy.
    Engine::Transform& Root() const;
    int ContactCount() const { return static_cast<int>(Contacts.size()); }
    const ContactPoint& GetContact(int index) const { return Contacts[static_cast<size_t>(index)]; }
};

}  // namespace Engine
