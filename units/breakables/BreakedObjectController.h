#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace Engine {
class MeshCollider;
class Rigidbody;
class SceneObject;
}  // namespace Engine

namespace MainProject {

/// The level's broken-prop service: puts pre-broken copies of props in the world, throws their pieces
/// apart from the point of impact, lets them lie, lets them sink through the ground and gives the copy
/// back to the pool.
class BreakedObjectController : public Engine::Component {
public:
    /// What the service knows of one broken copy, captured the first time the copy is seen.
    class ObjectInfo {
    public:
        explicit ObjectInfo(Engine::SceneObject& root);

        /// Every piece back at the local pose it had when the copy was captured.
        void Reset() const;

        Engine::SceneObject* ObjectRoot() const { return objectRoot.Get(); }
        /// The bodies of the copy and its children: the pieces.
        const std::vector<Engine::Ref<Engine::Rigidbody>>& PartObjectsRigidbodies() const {
            return partObjectsRigidbodies;
        }
        /// One per piece, local units of its parent.
        const std::vector<Engine::Vector3>& PartsLocalPositions() const { return partsLocalPositions; }
        const std::vector<Engine::Quaternion>& PartsLocalRotations() const { return partsLocalRotations; }
        const std::vector<Engine::Ref<Engine::MeshCollider>>& PartsMeshColliders() const {
            return partsMeshColliders;
        }

    private:
        Engine::Ref<Engine::SceneObject> objectRoot;
        std::vector<Engine::Ref<Engine::Rigidbody>> partObjectsRigidbodies;
        std::vector<Engine::Vector3> partsLocalPositions;
        std::vector<Engine::Quaternion> partsLocalRotations;
        std::vector<Engine::Ref<Engine::MeshCollider>> partsMeshColliders;
    };

    /// Takes the broken copy from the object pool at the given world pose and scatters its pieces
    /// away from `contactPoint` (world). Nothing without a template or an object pool.
    void SpawnBreakedObject(const Engine::Template* breakedTemplate, Engine::Vector3 position,
                            Engine::Quaternion rotation, Engine::Vector3 contactPoint);

    /// The record of a copy this service has spawned; null for any other object.
    const ObjectInfo* FindInfo(const Engine::SceneObject* copy) const;

    template <class V>
    void VisitFields(V&) {}

private:
    static constexpr float forceMultiplier = 5.0f;    // metres per second given to each piece
    static constexpr float delayBeforeDawn = 3.0f;    // game seconds the pieces lie
    static constexpr float delayBeforeDelete = 1.0f;  // game seconds they sink before the copy goes back

    Engine::Routine Scatter(const ObjectInfo* info, Engine::Vector3 contactPoint);

    // Never pruned: a pooled copy is captured once and its record serves every later spawn.
    std::unordered_map<Engine::Ref<Engine::SceneObject>, ObjectInfo> map;
};

}  // namespace MainProject
