#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineObject.h"
#include "platform/core/Transform.h"

namespace Engine {

class Scene;

/// An object in a scene: a name, an active switch, a layer, one transform and the components it owns.
/// The scene owns the object; hierarchy links are the transform's.
class SceneObject : public EngineObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    /// A new empty object in the active scene, or under `parent` (in the parent's scene).
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    /// A new root object in a given scene (scene and template builders).
    static SceneObject& CreateInScene(Scene& scene, std::string name);
    /// Destroys the object, its components and descendants at the end of the frame.
    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool IsActiveSelf() const { return activeSelf; }
    /// Its own switch and every ancestor's switch are on.
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Runs the affected wake, enable or disable hooks before it returns.
    void SetActive(bool value);

    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    /// The contact hooks any of its components overrides (`ContactHook` flags), kept as components come
    /// and go.
    uint8_t ContactHooks() const { return contactHooks; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    bool IsDestroyRequested() const { return destroyRequested; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->updateHooks = Component::UpdateHooksOf<T>();
        component->contactHooks = Component::ContactHooksOf<T>();
        return static_cast<T&>(AddComponent(std::move(component)));
    }
    /// Adds a component made elsewhere (the data layer's factories); wakes it when the object is active.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T& GetOrAddComponent() {
        if (T* found = GetComponent<T>()) {
            return *found;
        }
        return AddComponent<T>();
    }

    /// Components in a stable order: authoring order, then order of addition.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (T* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components) {
            if (T* found = dynamic_cast<T*>(component.get())) {
                out.push_back(found);
            }
        }
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }

    /// Depth-first in child order, the object itself first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : transform.Children()) {
            if (T* found = child->GetObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        GetComponents(out);
        for (const Transform* child : transform.Children()) {
            child->GetObject().GetComponentsInChildren(out, includeInactive);
        }
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    /// The object itself first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* at = &transform; at != nullptr; at = at->Parent()) {
            const SceneObject& object = at->GetObject();
            if (!includeInactive && !object.activeInHierarchy) {
                continue;
            }
            if (T* found = object.GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class Transform;
    void RefreshContactHooks();

    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;

    std::string name;
    Transform transform{*this};
    std::vector<std::unique_ptr<Component>> components;
    Scene* scene = nullptr;
    size_t sceneSlot = 0;  // index in the owning scene's object list
    int layer = 0;
    uint8_t contactHooks = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyRequested = false;
    bool persistent = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
