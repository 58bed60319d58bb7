#pragma once

#include "platform/core/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One shape a ray met.
struct RaycastHit {
    Engine::Collider* Collider = nullptr;  ///< the shape hit; null when nothing was hit
    Vector3 Point;                         ///< where the ray met the surface, world units
    Vector3 Normal;                        ///< surface normal there, unit length, facing the ray
    float Distance = 0;                    ///< from the ray's origin to `Point`, world units, >= 0

    /// The body the shape belongs to; null for a static shape.
    Engine::Rigidbody* Rigidbody() const;
    /// The body's transform when the shape belongs to a body, else the shape's own.
    Engine::Transform* Transform() const;
    SceneObject* GetObject() const;
};

}  // namespace Engine
