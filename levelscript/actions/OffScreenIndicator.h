#pragma once

#include <string>

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

/// The level's one screen-edge indicator of a kind: found among the active objects, or made on a new
/// object of the given name.
template <class T>
T& LevelOffScreenIndicator(const std::string& name) {
    if (T* found = Engine::Find::FirstObjectOfType<T>()) {
        return *found;
    }
    return Engine::SceneObject::Create(name).AddComponent<T>();
}

}  // namespace MainProject
