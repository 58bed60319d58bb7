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
/// Detaches the bag to the scene root where it hangs and makes it loose; returns the throw along its
/// forward and up as it hangs now. The body turns dynamic at the next physics step, which drops any
/// velocity it was given before: push it with `Throw` one frame later.
Engine::Vector3 ThrowOff(Engine::SceneObject& bag, std::vector<Engine::Collider*>& colliders,
                         float forwardForce, float upForce);
/// Applies the throw to the bag's body.
void Throw(Engine::SceneObject& bag, Engine::Vector3 force, Engine::ForceMode mode);

}  // namespace MainProject::BagCarrying
