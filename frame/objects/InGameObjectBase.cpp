/*
 * Runs the life of an in-game object through its hooks: enabling makes the handle and registers
 * it, Initialize starts the life, disabling unregisters and ResetInObjectsPool ends the life.
 * Disabling has to come before the reset, since the registry entry is erased by the handle that
 * the reset empties. Without a current level context the registry steps are skipped and the rest
 * still runs.
 */
#include "frame/objects/InGameObjectBase.h"

#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/SceneObject.h"

namespace MainProject {
namespace {

// Objects outside a level (the first scene, tests without a level) keep no registry entries.
InGameContainer* Registry() {
    return InGameContext::Current != nullptr ? InGameContext::Current->Container.get() : nullptr;
}

}  // namespace

Engine::SceneObject& InGameObjectBase::sceneObject() const {
    return GetObject();
}

Engine::Transform& InGameObjectBase::transform() const {
    return GetTransform();
}

void InGameObjectBase::Start() {
    Initialize();
}

void InGameObjectBase::OnEnable() {
    // The handle is kept across a disable and enable within one life, and made anew after a reset.
    if (currentObjectProxy.IsNull()) {
        currentObjectProxy = InGameObjectIdProxy(*this);
    }
    if (InGameContainer* registry = Registry()) {
        registry->ActiveInGameObjects.insert(currentObjectProxy);
        if (!activeTags.empty()) {
            registry->AddTags(this, activeTags);
        }
    }
}

void InGameObjectBase::OnDisable() {
    if (InGameContainer* registry = Registry()) {
        registry->ActiveInGameObjects.erase(currentObjectProxy);
        if (!activeTags.empty()) {
            registry->RemoveTags(this, activeTags);
        }
    }
}

void InGameObjectBase::Initialize() {
    if (initialized) {
        return;
    }
    // Set before the kind's own start, so a nested call returns at once, as does Start after the
    // pool has initialised the object.
    initialized = true;
    isAlive = true;
    InitializeImpl();
    if (!aliveTags.empty()) {
        if (InGameContainer* registry = Registry()) {
            registry->AddTags(this, aliveTags);
        }
    }
    // A copy: a listener may end this life again before the raise is over.
    const InGameObjectIdProxy handle = currentObjectProxy;
    onChangeAlive.Raise(handle, true);
}

void InGameObjectBase::ResetInObjectsPool() {
    isAlive = false;
    const InGameObjectIdProxy handle = currentObjectProxy;
    // Raised before the base reset changes the id, so listeners still get a handle of the ending
    // life.
    onChangeAlive.Raise(handle, false);
    ProxyIdComponent::ResetInObjectsPool();
    currentObjectProxy = InGameObjectIdProxy();
    initialized = false;
    if (InGameContainer* registry = Registry()) {
        registry->RemoveAllTags(this);
    }
}

}  // namespace MainProject
