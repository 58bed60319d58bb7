/*
 * Hands out scene objects from per-template stacks and takes them back, adding the start and end
 * of a life around the stacks' own work. The short Pop overloads fill in a root and pose and end
 * in the full one, which takes an instance and calls Initialize on its components. Push stacks the
 * object, switches it off, detaches it and calls the reset hooks. GetInstance initialises the pool
 * it finds, so the pool can be used before its own Awake.
 */
#include "frame/pools/ObjectsPool.h"

#include "frame/helpers/SceneServiceLookup.h"
#include "frame/ids/IInitialize.h"
#include "frame/ids/IResetInObjectsPool.h"
#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace Shared {
namespace {

// By index: a called component may add components (and grow the list) while we walk it.
template <class Interface, class Call>
void CallOwnComponents(Engine::SceneObject& object, Call&& call) {
    // The size is read again on each pass, so components added by a call are visited too.
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (auto* found = dynamic_cast<Interface*>(components[i].get())) {
            call(*found);
        }
    }
}

}  // namespace

TOWNHOLD_COMPONENT(ObjectsPool);

ObjectsPool& ObjectsPool::GetInstance() {
    ObjectsPool& pool = Helpers::SceneServiceLookup::FindOrCreate<ObjectsPool>("ObjectsPool", false);
    pool.Initialize();
    return pool;
}

void ObjectsPool::Awake() {
    Initialize();
}

void ObjectsPool::Initialize() {
    if (isInitialized) {
        return;
    }
    // Set before the loop, so a call that comes in during the pre-creation returns at once instead
    // of filling the stacks twice.
    isInitialized = true;
    if (const Engine::Scene* own = GetObject().GetScene()) {
        // Push checks this id to tell whether the level is still there, so it is recorded ahead of
        // the pre-creation.
        scene = own->Id();
    }
    for (const PreCacheInfo& info : precache) {
        if (info.Template == nullptr) {
            Engine::Log::Error("ObjectsPool: null prefab in precache!");
            continue;
        }
        stacks.PreCache(*info.Template, info.PreCacheCount);
    }
}

Engine::SceneObject* ObjectsPool::Pop(const Engine::Template* source, Engine::Transform* root,
                                      const Engine::Vector3& localPosition,
                                      const Engine::Quaternion& localRotation) {
    if (source == nullptr) {
        Engine::Log::Error("ObjectsPool: null prefab!");
        return nullptr;
    }
    Engine::SceneObject* instance = &stacks.Take(*source, root, localPosition, localRotation);
    // Take has already been given the root and pose, so Initialize runs on an instance that is in
    // its place.
    CallOwnComponents<MainProject::IInitialize>(*instance,
                                                [](MainProject::IInitialize& part) { part.Initialize(); });
    return instance;
}

Engine::SceneObject* ObjectsPool::Pop(const Engine::Template* source) {
    return Pop(source, nullptr, Engine::Vector3(), Engine::Quaternion::Identity());
}

Engine::SceneObject* ObjectsPool::Pop(const Engine::Template* source, Engine::Transform* root) {
    return Pop(source, root, Engine::Vector3(), Engine::Quaternion::Identity());
}

Engine::SceneObject* ObjectsPool::Pop(const Engine::Template* source, const Engine::Vector3& position,
                                      const Engine::Quaternion& rotation) {
    return Pop(source, nullptr, position, rotation);
}

void ObjectsPool::Push(Engine::SceneObject* obj) {
    // Comes before the null check, so a push after the unload stays silent even when the object is
    // gone and arrives as null.
    if (!Engine::SceneManager::IsLoaded(scene)) {
        return;
    }
    if (obj == nullptr) {
        Engine::Log::Error("ObjectsPool: null obj to push!");
        return;
    }
    // Stacking is tried before anything is changed, so a second push is refused without running
    // the reset hooks again.
    if (stacks.Stack(*obj) == TemplateInstanceStacks::StackResult::AlreadyStacked) {
        // Taking it in twice would later hand one object to two takers.
        Engine::Log::Error("ObjectsPool: object pushed twice! " + obj->Name());
        return;
    }
    obj->SetActive(false);
    obj->GetTransform().SetParent(nullptr);
    CallOwnComponents<MainProject::IResetInObjectsPool>(
        *obj, [](MainProject::IResetInObjectsPool& part) { part.ResetInObjectsPool(); });
}

void ObjectsPool::Push(Engine::SceneObject* obj, float delay) {
    StartRoutine(PushAfter(Engine::Ref(obj), delay));
}

Engine::Routine ObjectsPool::PushAfter(Engine::Ref<Engine::SceneObject> obj, float delay) {
    co_await Engine::WaitSeconds{delay};
    // A reference is held over the wait in place of a pointer: an object destroyed meanwhile comes
    // out as null, which Push handles.
    Push(obj.Get());
}

void ObjectsPool::KeepReady(const Engine::Template* source, int count) {
    if (source != nullptr) {
        stacks.KeepReady(*source, count);
    }
}

size_t ObjectsPool::ReadyCount(const Engine::Template* source) const {
    return source != nullptr ? stacks.StackedCount(*source) : 0;
}

bool ObjectsPool::Contains(const Engine::SceneObject* obj) const {
    return obj != nullptr && stacks.Contains(*obj);
}

void ObjectsPool::ClearAllCached() {
    stacks.DestroyStacked();
}

}  // namespace Shared
