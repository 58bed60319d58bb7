#pragma once

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Template.h"

namespace Engine {

/// Where and how a template instance is made.
struct InstantiateParams {
    Transform* parent = nullptr;         ///< null: a root of the active scene
    std::optional<Vector3> position;     ///< unset: the template's own
    std::optional<Quaternion> rotation;  ///< unset: the template's own
    bool worldSpace = true;              ///< the pose is a world pose (false: local to the parent)
    bool inactive = false;               ///< make the instance switched off, whatever the template says
};

/// Builds an instance of a template. An active instance wakes and enables inside the call.
SceneObject& Instantiate(const Template& source, const InstantiateParams& params = {});

/// The instance's root component of type T, or null (with an error line) when it has none.
template <class T>
T* Instantiate(const TemplateRef<T>& source, const InstantiateParams& params = {}) {
    if (source.asset == nullptr) {
        Log::Error("[Instantiate] The template reference is empty");
        return nullptr;
    }
    SceneObject& instance = Instantiate(*source.asset, params);
    T* component = instance.GetComponent<T>();
    if (component == nullptr) {
        Log::Error("[Instantiate] The template '" + source.asset->Path() +
                   "' has no such component on its root");
    }
    return component;
}

/// Installs the scene builder that reads `content/scenes/NAME.json`.
void InstallSceneFiles();

}  // namespace Engine
