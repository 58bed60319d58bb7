#pragma once

#include <string_view>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

namespace Engine {

/// Type and name searches over the loaded scenes, persistent objects included. Derived types count.
/// The order is the same for the same scenes: scenes in load order, roots in order, depth-first.
class Find {
public:
    template <class T>
    static T* FirstObjectOfType(bool includeInactive = false) {
        for (Scene* scene : SceneManager::LoadedScenes()) {
            for (SceneObject* root : scene->RootObjects()) {
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    static std::vector<T*> ObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        for (Scene* scene : SceneManager::LoadedScenes()) {
            for (SceneObject* root : scene->RootObjects()) {
                root->GetComponentsInChildren(found, includeInactive);
            }
        }
        return found;
    }

    /// The first active object with this name.
    static SceneObject* ObjectByName(std::string_view name);
};

}  // namespace Engine
