#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/EngineObject.h"
#include "platform/core/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

/// Which per-frame hooks a component type overrides; only those components are visited each frame.
enum UpdateHook : uint8_t {
    UPDATE_HOOK_UPDATE = 1,
    UPDATE_HOOK_FIXED = 2,
    UPDATE_HOOK_LATE = 4,
};

/// Which contact notifications a component type overrides; the physics facility calls only those, and
/// skips building what nobody on the two objects listens to.
enum ContactHook : uint8_t {
    CONTACT_HOOK_TRIGGER_ENTER = 1,
    CONTACT_HOOK_TRIGGER_STAY = 2,
    CONTACT_HOOK_TRIGGER_EXIT = 4,
    CONTACT_HOOK_COLLISION_ENTER = 8,
    CONTACT_HOOK_COLLISION_STAY = 16,
    CONTACT_HOOK_COLLISION_EXIT = 32,
    CONTACT_HOOKS_ALL = 63,
};

/// Behaviour attached to a scene object. The engine calls the hooks below in the order its
/// lifecycle promises (see `Lifecycle`); game code overrides the ones it needs.
class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetObject() const { return *owner; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an active object, and its enable hook has run.
    bool IsActiveAndEnabled() const { return enableCalled; }
    bool HasStarted() const { return started; }
    bool IsDestroyed() const { return destroyRequested; }
    uint8_t UpdateHooks() const { return updateHooks; }
    uint8_t ContactHooks() const { return contactHooks; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts a routine hosted here; it runs at once up to its first wait. Starting one while the
    /// object is inactive starts nothing and logs an error.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    /// Wake priority of the component's type: lower wakes first within one activation.
    virtual int WakePriority() const { return 0; }

    // Hooks. The engine calls them; game code does not.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Physics notifications, raised by the physics facility after each step.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnJointBreak(float) {}

    /// The hooks a type overrides, found at compile time.
    template <class T>
    static constexpr uint8_t UpdateHooksOf() {
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>)
            hooks |= UPDATE_HOOK_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
            hooks |= UPDATE_HOOK_FIXED;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
            hooks |= UPDATE_HOOK_LATE;
        return hooks;
    }
    template <class T>
    static constexpr uint8_t ContactHooksOf() {
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)>)
            hooks |= CONTACT_HOOK_TRIGGER_ENTER;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)>)
            hooks |= CONTACT_HOOK_TRIGGER_STAY;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>)
            hooks |= CONTACT_HOOK_TRIGGER_EXIT;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Component::OnCollisionEnter)>)
            hooks |= CONTACT_HOOK_COLLISION_ENTER;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), decltype(&Component::OnCollisionStay)>)
            hooks |= CONTACT_HOOK_COLLISION_STAY;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), decltype(&Component::OnCollisionExit)>)
            hooks |= CONTACT_HOOK_COLLISION_EXIT;
        return hooks;
    }

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class RoutineScheduler;
    friend struct ComponentAccess;

    SceneObject* owner = nullptr;
    uint8_t updateHooks = 0;
    uint8_t contactHooks = CONTACT_HOOKS_ALL;  // made without its type known: it hears everything
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
    bool destroyRequested = false;
    bool tornDown = false;  // its destroy hook has run
    int tickSlot = -1;      // index in the lifecycle's list of ticking components
    std::vector<std::weak_ptr<RoutineState>> routines;
};

/// What the data layer sets on a component it makes before the component joins its object.
struct ComponentAccess {
    static void SetUpdateHooks(Component& component, uint8_t hooks) { component.updateHooks = hooks; }
    static void SetContactHooks(Component& component, uint8_t hooks) { component.contactHooks = hooks; }
    /// The authored enabled flag; set before the component is added, so it runs no hook.
    static void SetAuthoredEnabled(Component& component, bool enabled) { component.enabled = enabled; }
};

}  // namespace Engine
