/*
 * Stores a scene's objects in an unordered owning list and its roots in a separate ordered one.
 * Each object remembers its slot, so it can be released without a search. Moving ownership does
 * not touch the root list; callers update that themselves.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace Engine {

Scene::Scene(int id, std::string name, bool persistent)
    : id(id), name(std::move(name)), persistent(persistent) {}

Scene::~Scene() = default;

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene = this;
    object->sceneSlot = objects.size();
    objects.push_back(std::move(object));
}

// The last object fills the gap: releasing slot 1 of 4 moves slot 3 there and corrects its
// `sceneSlot`.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    const size_t slot = object.sceneSlot;
    std::unique_ptr<SceneObject> released = std::move(objects[slot]);
    if (slot + 1 != objects.size()) {
        objects[slot] = std::move(objects.back());
        objects[slot]->sceneSlot = slot;
    }
    objects.pop_back();
    released->scene = nullptr;
    return released;
}

void Scene::TakeSubtree(SceneObject& object) {
    if (object.scene != this && object.scene != nullptr) {
        Adopt(object.scene->Release(object));
    }
    for (Transform* child : object.GetTransform().Children()) {
        TakeSubtree(child->GetObject());
    }
}

void Scene::AddRoot(SceneObject& object, int index) {
    // With three roots, index -1 or 3 appends.
    if (index < 0 || static_cast<size_t>(index) >= roots.size()) {
        roots.push_back(&object);
    } else {
        roots.insert(roots.begin() + index, &object);
    }
}

void Scene::RemoveRoot(SceneObject& object) {
    std::erase(roots, &object);
}

}  // namespace Engine
