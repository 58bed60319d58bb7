/*
 * Creates objects, switches them on and off and adds components, leaving hooks and destruction to
 * `Lifecycle`. Each change is completed first and reported afterwards, so hooks find the object
 * already in its scene and hierarchy.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace Engine {

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go first, while their object is still whole.
    while (!components.empty()) {
        // Removes from the back, so a component's destructor can still reach those added before
        // it.
        components.pop_back();
    }
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    auto created = std::make_unique<SceneObject>(std::move(name));
    SceneObject& object = *created;
    // A parent decides the scene; without one, `ActiveScene` may have to create a scene first.
    Scene& scene = parent != nullptr ? *parent->GetObject().scene : SceneManager::ActiveScene();
    scene.Adopt(std::move(created));
    if (parent != nullptr) {
        object.transform.parent = parent;
        parent->children.push_back(&object.transform);
    } else {
        scene.AddRoot(object);
    }
    Lifecycle::OnActiveChanged(object);
    return object;
}

SceneObject& SceneObject::CreateInScene(Scene& scene, std::string name) {
    auto created = std::make_unique<SceneObject>(std::move(name));
    SceneObject& object = *created;
    scene.Adopt(std::move(created));
    scene.AddRoot(object);
    Lifecycle::OnActiveChanged(object);
    return object;
}

void SceneObject::Destroy(SceneObject& object) {
    Lifecycle::RequestDestroy(object);
}

void SceneObject::Destroy(Component& component) {
    Lifecycle::RequestDestroy(component);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    Lifecycle::OnActiveChanged(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    components.push_back(std::move(component));
    // Merged before the call below, which may already run the component's hooks.
    contactHooks |= added.contactHooks;
    Lifecycle::OnComponentAdded(added);
    return added;
}

// Rebuilt from zero because components can share flags: with 01 and 11, removing the second must
// leave 01, while clearing its bits would give 00.
void SceneObject::RefreshContactHooks() {
    contactHooks = 0;
    for (const auto& component : components) {
        contactHooks |= component->contactHooks;
    }
}

}  // namespace Engine
