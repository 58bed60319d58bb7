#pragma once

#include "frame/pools/TemplateInstanceStacks.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Instantiate.h"

namespace Shared {

/// A small stand-alone cache of template instances, for code that keeps its own reuse apart from the
/// level's pools.
class SceneObjectsCache {
public:
    /// A stacked instance switched on, else a new one; null for no template.
    Engine::SceneObject* Get(const Engine::Template* source);
    /// Stacks and switches off an instance this cache made; anything else is logged and destroyed.
    void SendToCache(Engine::SceneObject* obj);

private:
    TemplateInstanceStacks stacks;  // cache and templatesMap
};

/// The same over components of one type: instances are handed out as their root's T.
template <class T>
class TypedSceneObjectsCache {
public:
    /// A stacked instance switched on under `parent`, else a new one under it; null for no template.
    T* Get(const Engine::TemplateRef<T>& source, Engine::Transform* parent = nullptr) {
        if (source.asset == nullptr) {
            return nullptr;
        }
        Engine::SceneObject* instance = stacks.TakeStacked(*source.asset);
        if (instance != nullptr) {
            instance->SetActive(true);
            instance->GetTransform().SetParent(parent);
        } else {
            Engine::InstantiateParams params;
            params.parent = parent;
            params.worldSpace = false;
            instance = &stacks.Create(*source.asset, params);
        }
        return instance->GetComponent<T>();
    }

    /// Stacks and switches off an instance this cache made (detached only when `clearParent`); anything
    /// else is logged and destroyed.
    void SendToCache(T* obj, bool clearParent) {
        if (obj == nullptr) {
            Engine::Log::Error("Unnown object for cache!");
            return;
        }
        Engine::SceneObject& object = obj->GetObject();
        if (stacks.Stack(object) == TemplateInstanceStacks::StackResult::Foreign) {
            Engine::Log::Error("Unnown object for cache!");
            Engine::SceneObject::Destroy(object);
            return;
        }
        object.SetActive(false);
        if (clearParent) {
            object.GetTransform().SetParent(nullptr);
        }
    }

private:
    TemplateInstanceStacks stacks;  // cache and templatesMap
};

}  // namespace Shared
