#include "frame/pools/TemplateInstanceStacks.h"

#include "platform/data/Instantiate.h"

namespace Shared {
namespace {

/// Moves a reused instance to its new place: off its old parent, under `root` at a local pose, or at a
/// world pose without a root.
void PlaceInstance(Engine::SceneObject& instance, Engine::Transform* root, const Engine::Vector3& position,
                   const Engine::Quaternion& rotation) {
    Engine::Transform& transform = instance.GetTransform();
    transform.SetParent(nullptr);
    if (root != nullptr) {
        transform.SetParent(root);
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
    } else {
        transform.SetPositionAndRotation(position, rotation);
    }
}

}  // namespace

void TemplateInstanceStacks::PreCache(const Engine::Template& source, int count) {
    std::vector<Engine::Ref<Engine::SceneObject>>& stack = mapCache[&source];
    for (int i = 0; i < count; ++i) {
        // Made switched off, so nothing wakes before the level context is published.
        Engine::InstantiateParams params;
        params.inactive = true;
        Engine::SceneObject& instance = Engine::Instantiate(source, params);
        stack.emplace_back(&instance);
        mapTemplates[Engine::Ref<Engine::SceneObject>(&instance)] = Made{&source, true};
    }
}

Engine::SceneObject* TemplateInstanceStacks::TakeStacked(const Engine::Template& source) {
    std::vector<Engine::Ref<Engine::SceneObject>>& stack = mapCache[&source];
    while (!stack.empty()) {
        const Engine::Ref<Engine::SceneObject> top = stack.back();
        stack.pop_back();
        Engine::SceneObject* instance = top.Get();
        if (instance == nullptr || instance->IsDestroyRequested()) {
            mapTemplates.erase(top);
            continue;
        }
        mapTemplates[top].stacked = false;
        return instance;
    }
    return nullptr;
}

Engine::SceneObject& TemplateInstanceStacks::Create(const Engine::Template& source, Engine::Transform* root,
                                                    const Engine::Vector3& position,
                                                    const Engine::Quaternion& rotation) {
    Engine::InstantiateParams params;
    params.parent = root;
    params.position = position;
    params.rotation = rotation;
    params.worldSpace = root == nullptr;
    return Create(source, params);
}

Engine::SceneObject& TemplateInstanceStacks::Create(const Engine::Template& source,
                                                    const Engine::InstantiateParams& params) {
    Engine::SceneObject& instance = Engine::Instantiate(source, params);
    mapTemplates[Engine::Ref<Engine::SceneObject>(&instance)] = Made{&source, false};
    return instance;
}

TemplateInstanceStacks::StackResult TemplateInstanceStacks::Stack(Engine::SceneObject& instance) {
    const Engine::Ref<Engine::SceneObject> key(&instance);
    const auto found = mapTemplates.find(key);
    if (found == mapTemplates.end()) {
        return StackResult::Foreign;
    }
    if (found->second.stacked) {
        return StackResult::AlreadyStacked;
    }
    found->second.stacked = true;
    mapCache[found->second.source].push_back(key);
    return StackResult::Stacked;
}

bool TemplateInstanceStacks::Contains(const Engine::SceneObject& instance) const {
    return mapTemplates.contains(
        Engine::Ref<Engine::SceneObject>(const_cast<Engine::SceneObject*>(&instance)));
}

void TemplateInstanceStacks::DestroyStacked() {
    for (auto& [source, stack] : mapCache) {
        for (const Engine::Ref<Engine::SceneObject>& entry : stack) {
            mapTemplates.erase(entry);
            if (Engine::SceneObject* instance = entry.Get()) {
                Engine::SceneObject::Destroy(*instance);
            }
        }
    }
    mapCache.clear();
}

Engine::SceneObject& TemplateInstanceStacks::Take(const Engine::Template& source, Engine::Transform* root,
                                                  const Engine::Vector3& position,
                                                  const Engine::Quaternion& rotation) {
    Engine::SceneObject* instance = TakeStacked(source);
    if (instance == nullptr) {
        return Create(source, root, position, rotation);
    }
    PlaceInstance(*instance, root, position, rotation);
    instance->SetActive(true);
    return *instance;
}

}  // namespace Shared
