#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject::UnitPart {

/// A map of the bones below its object by name, with the pose each had when the map was made, so two
/// skeletons of the same names can be posed alike (a ragdoll placed like the body it replaces).
class HierarchyHelper : public Engine::Component {
public:
    /// One bone of the map.
    struct BoneData {
        Engine::Ref<Engine::SceneObject> Bone;     ///< the bone's object; its transform is the bone
        Engine::Ref<Engine::Rigidbody> Rigidbody;  ///< the bone's physics body; unset when it has none
        Engine::Vector3 DefaultPosition;           ///< local position when the map was built, parent units
        Engine::Quaternion DefaultRotation;        ///< local rotation when the map was built

        /// Null once the bone's object is gone.
        Engine::Transform* Transform() const;
    };

    /// Below this length the random spin direction counts as none.
    static constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

    /// The key of a bone name in the map.
    static size_t NameHash(std::string_view name);

    /// Once per component: the descendants depth-first in child order; a name already mapped skips
    /// that child and everything below it.
    void Build();
    bool IsBuilt() const { return builded; }
    /// Every mapped bone back to its default local pose.
    void ResetHierarchy();
    /// Takes `target`'s world pose and the current local pose of each of its bones that this map also
    /// has. With a velocity, bones with a body move with it, each scaled by a random factor in
    /// [1 - randomizeVelocityFactor, 1 + randomizeVelocityFactor] and spun about one random direction
    /// at that factor times its maximum spin; a factor of 0 gives every body exactly the velocity.
    void SetLikeAt(HierarchyHelper* target, std::optional<Engine::Vector3> velocity,
                   float randomizeVelocityFactor);
    /// The mapped bone of that name; null when the map has none.
    const BoneData* FindBone(std::string_view name) const;
    /// Mapped bones in the order they were found.
    const std::vector<BoneData>& Bones() const { return bones; }

    void Awake() override { Build(); }

    template <class V>
    void VisitFields(V&) {}

private:
    void Walk(Engine::Transform& parent);

    std::vector<BoneData> bones;
    std::unordered_map<size_t, size_t> boneIndices;  // name hash -> index in `bones`
    bool builded = false;
};

}  // namespace MainProject::UnitPart
