#pragma once

// Engine-internal: the nearest-hit ray behind `Physics::Raycast`, for the physics layer's own callers.

#include "platform/core/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class PhysicsWorld;

namespace NearestRay {

/// The nearest shape the mask and the trigger choice count on the ray from `origin` along the unit
/// `direction` for `length`, into `hit` (cleared when none). The world must be synced for queries; the
/// caller times the call.
bool Cast(PhysicsWorld& world, Vector3 origin, Vector3 direction, float length, int layerMask,
          bool withTriggers, RaycastHit& hit);

/// The unit direction and the length `Physics::Raycast` casts for `direction` and `maxDistance`; false for
/// a ray it casts no farther than its origin.
bool Within(const Vector3& direction, float maxDistance, Vector3& unit, float& length);

}  // namespace NearestRay
}  // namespace Engine
