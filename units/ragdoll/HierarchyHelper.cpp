/*
 * Maps a skeleton's bones by name hash and copies poses between skeletons through those names.
 * Build walks the descendants once and stores each bone's local pose, which ResetHierarchy later
 * restores. SetLikeAt makes sure both maps exist, aligns the roots in world space, then copies
 * local poses bone by bone and can set the bodies moving.
 */
#include "units/ragdoll/HierarchyHelper.h"

#include <functional>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(HierarchyHelper);

Engine::Transform* HierarchyHelper::BoneData::Transform() const {
    Engine::SceneObject* object = Bone.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

size_t HierarchyHelper::NameHash(std::string_view name) {
    return std::hash<std::string_view>()(name);
}

void HierarchyHelper::Build() {
    if (builded) {
        return;
    }
    // Later calls return early, so the default poses stay those of the first build and bones added
    // afterwards are not mapped.
    builded = true;
    Walk(GetTransform());
}

void HierarchyHelper::Walk(Engine::Transform& parent) {
    for (Engine::Transform* child : parent.Children()) {
        Engine::SceneObject& object = child->GetObject();
        const size_t hash = NameHash(object.Name());
        if (boneIndices.contains(hash)) {
            continue;
        }
        // The size is read before the push, so it is the slot this bone is about to take. Slots
        // stay valid because nothing is removed from the list.
        boneIndices.emplace(hash, bones.size());
        bones.push_back(BoneData{&object, object.GetComponent<Engine::Rigidbody>(), child->LocalPosition(),
                                 child->LocalRotation()});
        Walk(*child);
    }
}

const HierarchyHelper::BoneData* HierarchyHelper::FindBone(std::string_view name) const {
    const auto found = boneIndices.find(NameHash(name));
    return found != boneIndices.end() ? &bones[found->second] : nullptr;
}

// The root is not in the map, so its own position and rotation stay as they are.
void HierarchyHelper::ResetHierarchy() {
    for (const BoneData& bone : bones) {
        if (Engine::Transform* transform = bone.Transform()) {
            transform->SetLocalPosition(bone.DefaultPosition);
            transform->SetLocalRotation(bone.DefaultRotation);
        }
    }
}

void HierarchyHelper::SetLikeAt(HierarchyHelper* target, std::optional<Engine::Vector3> velocity,
                                float randomizeVelocityFactor) {
    if (target == nullptr) {
        return;
    }
    Build();
    target->Build();
    const Engine::Transform& targetRoot = target->GetTransform();
    GetTransform().SetPositionAndRotation(targetRoot.Position(), targetRoot.Rotation());

    Engine::Vector3 spinDirection = Engine::Random::InsideUnitSphere();
    // A vector of almost no length cannot be normalized reliably, so it becomes zero and the bones
    // get no spin.
    spinDirection = spinDirection.Magnitude() > MIN_DIRECTION_LENGTH ? spinDirection.Normalized()
                                                                     : Engine::Vector3::Zero();
    for (const BoneData& own : bones) {
        Engine::Transform* ownTransform = own.Transform();
        if (ownTransform == nullptr) {
            continue;
        }
        const auto found = target->boneIndices.find(NameHash(ownTransform->GetObject().Name()));
        if (found == target->boneIndices.end()) {
            continue;
        }
        const Engine::Transform* source = target->bones[found->second].Transform();
        if (source == nullptr) {
            continue;
        }
        ownTransform->SetLocalPosition(source->LocalPosition());
        ownTransform->SetLocalRotation(source->LocalRotation());

        Engine::Rigidbody* body = own.Rigidbody.Get();
        // The pose is already copied here, so bones without a body still follow the target, and
        // without a velocity the bodies' motion is left alone.
        if (!velocity.has_value() || body == nullptr) {
            continue;
        }
        if (randomizeVelocityFactor > 0.0f) {
            // Drawn per bone, so the parts drift apart. With 0.2 the range is 0.8 to 1.2; a draw
            // of 0.9 gives 90% of the velocity and, at a maximum spin of 7, a spin of 6.3.
            const float factor =
                Engine::Random::Range(1.0f - randomizeVelocityFactor, 1.0f + randomizeVelocityFactor);
            body->SetVelocity(*velocity * factor);
            body->SetAngularVelocity(spinDirection * (factor * body->MaxAngularVelocity));
        } else {
            body->SetVelocity(*velocity);
        }
    }
}

}  // namespace MainProject::UnitPart
