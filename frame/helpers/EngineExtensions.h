#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace Helpers {

struct EngineExtensions {
    /// The component of type T on the object, added when it has none; null for no object.
    template <class T>
    static T* GetOrAddComponent(Engine::SceneObject* sceneObject) {
        return sceneObject != nullptr ? &sceneObject->GetOrAddComponent<T>() : nullptr;
    }

    /// The same on the component's object.
    template <class T>
    static T* GetOrAddComponent(const Engine::Component* component) {
        return component != nullptr ? GetOrAddComponent<T>(&component->GetObject()) : nullptr;
    }
};

}  // namespace Helpers
