#pragma once

#include <cstddef>

#include "platform/core/Ref.h"

namespace MainProject {

/// How the level context holds a scene service it found: a weak `Engine::Ref`, so a service destroyed
/// before the level ends reads empty, that also reads as a plain pointer where callers expect one.
template <class T>
class SceneServiceRef : public Engine::Ref<T> {
public:
    SceneServiceRef() = default;
    SceneServiceRef(std::nullptr_t) {}
    // Explicit, so that `condition ? service : pointer` has one reading, the pointer.
    explicit SceneServiceRef(T* service) : Engine::Ref<T>(service) {}
    SceneServiceRef& operator=(T* service) {
        Engine::Ref<T>::operator=(Engine::Ref<T>(service));
        return *this;
    }

    operator T*() const { return this->Get(); }
};

}  // namespace MainProject
