#pragma once

#include <vector>

#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"

namespace Engine {
class Collider;
class SceneObject;
}  // namespace Engine

namespace MainProject::BagCarrying {

/// Carried: every shape of the bag off and its body kinematic, so it rides on the carrier. Loose: shapes
/// on and the body simulated. `colliders` is refilled with the bag's shapes, inactive ones included.
void SetCarried(Engine::SceneObject& bag, bool carried, std::vector<Engine::Collider*>& colliders);
/// Detaches the bag to the scene root where it hangs, makes it loose and throws it along its forward.
void ThrowOff(Engine::SceneObject& bag, std::vector<Engine::Collider*>& colliders, Engine::ForceMode mode,
              float forwardForce, float upForce);

}  // namespace MainProject::BagCarrying
