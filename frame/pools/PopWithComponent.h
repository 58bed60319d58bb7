#pragma once

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Shared {

/// Takes an instance from a pool (`ObjectsPool` or `ParticlesPool`, with that pool's `Pop` arguments) and
/// returns its component T. An instance without one is given back at once with one error line, the text
/// `errorText(instance)` builds, so nothing is left standing in the level that nobody drives; the text is
/// only built then. Null also when the pool made nothing (the pool has said why).
template <class T, class Pool, class ErrorText, class... PopArgs>
T* PopWithComponent(Pool& pool, ErrorText&& errorText, PopArgs&&... popArgs) {
    Engine::SceneObject* instance = pool.Pop(std::forward<PopArgs>(popArgs)...);
    if (instance == nullptr) {
        return nullptr;
    }
    T* component = instance->template GetComponent<T>();
    if (component == nullptr) {
        Engine::Log::Error(std::string(errorText(*instance)));
        pool.Push(instance);
    }
    return component;
}

}  // namespace Shared
