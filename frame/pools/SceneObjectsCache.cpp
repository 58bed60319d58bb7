/*
 * Reuses template instances through one `TemplateInstanceStacks`: `Get` takes a stacked instance
 * or makes one, and `SendToCache` stacks it again, then switches it off and detaches it.
 */
#include "frame/pools/SceneObjectsCache.h"

namespace Shared {

Engine::SceneObject* SceneObjectsCache::Get(const Engine::Template* source) {
    if (source == nullptr) {
        return nullptr;
    }
    if (Engine::SceneObject* instance = stacks.TakeStacked(*source)) {
        // No pose is set on a reused instance here.
        instance->SetActive(true);
        return instance;
    }
    return &stacks.Create(*source, Engine::InstantiateParams{});
}

void SceneObjectsCache::SendToCache(Engine::SceneObject* obj) {
    if (obj == nullptr) {
        Engine::Log::Error("Unnown object for cache!");
        return;
    }
    if (stacks.Stack(*obj) == TemplateInstanceStacks::StackResult::Foreign) {
        Engine::Log::Error("Unnown object for cache!");
        Engine::SceneObject::Destroy(*obj);
        return;
    }
    // An instance that was already stacked gets here too; it is not stacked twice.
    obj->SetActive(false);
    obj->GetTransform().SetParent(nullptr);
}

}  // namespace Shared
