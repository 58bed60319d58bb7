/*
 * Pools effect objects on per-template stacks and, on request, gives each one back by itself once
 * its particle system has finished. The Pop overloads end in the full one, which may start a
 * routine that waits out the effect and then calls Push. Push stacks, switches off and detaches;
 * no Initialize or reset hooks are called here. A caller that asks for auto push leaves the return
 * to the pool, since a push of its own would make the later one a second push.
 */
#include "frame/pools/ParticlesPool.h"

#include "frame/helpers/SceneServiceLookup.h"
#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace Shared {

TOWNHOLD_COMPONENT(ParticlesPool);

ParticlesPool& ParticlesPool::GetInstance() {
    ParticlesPool& pool = Helpers::SceneServiceLookup::FindOrCreate<ParticlesPool>("ParticlesPool", false);
    pool.Initialize();
    return pool;
}

void ParticlesPool::Awake() {
    Initialize();
}

void ParticlesPool::Initialize() {
    if (isInitialized) {
        return;
    }
    // Pre-creation runs once, whichever of GetInstance and Awake comes first; a null entry is
    // logged and the rest are still made.
    isInitialized = true;
    for (const PreCacheInfo& info : precache) {
        if (info.Template == nullptr) {
            Engine::Log::Error("ParticlesPool: null prefab in precache!");
            continue;
        }
        stacks.PreCache(*info.Template, info.PreCacheCount);
    }
}

Engine::SceneObject* ParticlesPool::Pop(const Engine::Template* source, Engine::Transform* root,
                                        const Engine::Vector3& localPosition,
                                        const Engine::Quaternion& localRotation, bool withAutoPush) {
    if (source == nullptr) {
        Engine::Log::Error("ParticlesPool: null prefab!");
        return nullptr;
    }
    Engine::SceneObject* instance = &stacks.Take(*source, root, localPosition, localRotation);
    if (withAutoPush) {
        AutoPushToPool(instance);
    }
    return instance;
}

Engine::SceneObject* ParticlesPool::Pop(const Engine::Template* source, bool withAutoPush) {
    return Pop(source, nullptr, Engine::Vector3(), Engine::Quaternion::Identity(), withAutoPush);
}

Engine::SceneObject* ParticlesPool::Pop(const Engine::Template* source, Engine::Transform* root,
                                        bool withAutoPush) {
    return Pop(source, root, Engine::Vector3(), Engine::Quaternion::Identity(), withAutoPush);
}

Engine::SceneObject* ParticlesPool::Pop(const Engine::Template* source, const Engine::Vector3& position,
                                        const Engine::Quaternion& rotation, bool withAutoPush) {
    return Pop(source, nullptr, position, rotation, withAutoPush);
}

void ParticlesPool::AutoPushToPool(Engine::SceneObject* particle) {
    StartRoutine(AutoPushToPoolRoutine(particle));
}

Engine::Routine ParticlesPool::AutoPushToPoolRoutine(Engine::Ref<Engine::SceneObject> particle) {
    const Engine::ParticleSystem* system =
        particle ? particle->GetComponent<Engine::ParticleSystem>() : nullptr;
    // Without a particle system there is no end to wait for, so the object is logged and stays out
    // until it is pushed by hand.
    if (system == nullptr) {
        Engine::Log::Error("Can't overwatch non particle object!");
        co_return;
    }
    // The raw pointer is read for the last time as the first wait begins; this reference takes
    // over, as the effect may be destroyed while the routine sleeps.
    const Engine::Ref<Engine::ParticleSystem> watched(particle->GetComponent<Engine::ParticleSystem>());
    co_await Engine::WaitSeconds{system->Duration};
    // Duration is the least wait; an effect still alive after it is checked each frame. With a
    // Duration of 2 and the last particle gone at 3.5 seconds, the push comes at the first check
    // from then on.
    while (watched && watched->IsAlive(true)) {
        co_await Engine::WaitFrame{};
    }
    if (particle) {
        Push(particle.Get());
    }
}

void ParticlesPool::Push(Engine::SceneObject* particle) {
    if (particle == nullptr) {
        Engine::Log::Error("ParticlesPool: null obj to push!");
        return;
    }
    switch (stacks.Stack(*particle)) {
        case TemplateInstanceStacks::StackResult::AlreadyStacked:
            Engine::Log::Error("ParticlesPool: object pushed twice! " + particle->Name());
            return;
        // An object from elsewhere is logged but still switched off and detached below, unlike a
        // second push, which changes nothing.
        case TemplateInstanceStacks::StackResult::Foreign:
            Engine::Log::Error("ParticlesPool: Push object what not in pool! ");
            break;
        case TemplateInstanceStacks::StackResult::Stacked:
            break;
    }
    particle->SetActive(false);
    particle->GetTransform().SetParent(nullptr);
}

void ParticlesPool::Push(Engine::SceneObject* particle, float delay) {
    StartRoutine(PushAfter(Engine::Ref(particle), delay));
}

Engine::Routine ParticlesPool::PushAfter(Engine::Ref<Engine::SceneObject> particle, float delay) {
    co_await Engine::WaitSeconds{delay};
    Push(particle.Get());
}

void ParticlesPool::ClearAllCached() {
    stacks.DestroyStacked();
}

}  // namespace Shared
