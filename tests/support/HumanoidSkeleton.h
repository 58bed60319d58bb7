#pragma once

#include <map>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Vector3.h"

namespace Testing {

/// One bone of the humanoid skeleton the unit templates carry.
struct HumanoidBone {
    const char* name;
    const char* parent;     ///< "" for the skeleton's root
    Engine::Vector3 local;  ///< metres from the parent
};

/// The bones in the order of the humanoid ragdoll description, feet at the root's origin.
inline const HumanoidBone HUMANOID_BONES[] = {
    {"Hips", "", {0, 1.0f, 0}},
    {"Spine", "Hips", {0, 0.15f, 0}},
    {"Head", "Spine", {0, 0.5f, 0}},
    {"LeftUpperArm", "Spine", {-0.25f, 0.4f, 0}},
    {"LeftLowerArm", "LeftUpperArm", {0, -0.3f, 0}},
    {"RightUpperArm", "Spine", {0.25f, 0.4f, 0}},
    {"RightLowerArm", "RightUpperArm", {0, -0.3f, 0}},
    {"LeftUpperLeg", "Hips", {-0.11f, -0.05f, 0}},
    {"LeftLowerLeg", "LeftUpperLeg", {0, -0.45f, 0}},
    {"RightUpperLeg", "Hips", {0.11f, -0.05f, 0}},
    {"RightLowerLeg", "RightUpperLeg", {0, -0.45f, 0}},
};

/// Builds the bare bone objects under `root`.
inline void AddHumanoidSkeleton(Engine::SceneObject& root) {
    std::map<std::string, Engine::Transform*> made{{"", &root.GetTransform()}};
    for (const HumanoidBone& bone : HUMANOID_BONES) {
        Engine::SceneObject& object = Engine::SceneObject::Create(bone.name, made.at(bone.parent));
        object.GetTransform().SetLocalPosition(bone.local);
        made[bone.name] = &object.GetTransform();
    }
}

}  // namespace Testing
