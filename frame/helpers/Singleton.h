#pragma once

#include <vector>

#include "platform/core/Find.h"
#include "platform/core/Ref.h"

namespace Helpers {

/// One default-made T for the whole run, made on first access.
template <class T>
struct Singleton {
    static T& Instance() {
        static T instance;
        return instance;
    }
};

/// The first active component of type T in the loaded scenes, kept until it is destroyed; null when
/// there is none.
template <class T>
struct SingletonComponent {
    static T* Instance() {
        if (T* held = instance.Get()) {
            return held;
        }
        instance = Engine::Ref<T>(Engine::Find::FirstObjectOfType<T>());
        return instance.Get();
    }

private:
    static inline Engine::Ref<T> instance;
};

struct SceneObjectExtensions {
    /// Every component of type T in every loaded scene, inactive ones included, scene by scene.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        return Engine::Find::ObjectsOfType<T>(true);
    }
};

}  // namespace Helpers
