#pragma once

#include <string>

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"

namespace Helpers {

/// How the level finds its scene services: the scene's own when it has one, else one made on the spot.
struct SceneServiceLookup {
    /// The first component of type T (a derived type counts) in the loaded scenes, on active objects
    /// only or inactive ones too; else a new one on a new object "[" + name + "] (Auto created)" in the
    /// active scene. Silent either way.
    template <class T>
    static T& FindOrCreate(const std::string& name, bool includeInactive) {
        if (T* found = Engine::Find::FirstObjectOfType<T>(includeInactive)) {
            return *found;
        }
        return Engine::SceneObject::Create("[" + name + "] (Auto created)").AddComponent<T>();
    }
};

}  // namespace Helpers
