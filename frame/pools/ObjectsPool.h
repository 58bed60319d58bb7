#pragma once

#include <vector>

#include "frame/pools/TemplateInstanceStacks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace Shared {

/// The level's pool of scene objects: everything that comes and goes during play is taken with `Pop`
/// and given back with `Push`. A reused instance is switched on before its `IInitialize` components are
/// called, and a returned one switched off before its `IResetInObjectsPool` components are called
/// (only the components of the object itself, not of its children), so an in-game object's enable
/// makes the new handle before its life starts and its disable still sees the old one.
class ObjectsPool : public Engine::Component {
public:
    struct PreCacheInfo {
        const Engine::Template* Template = nullptr;  ///< what to pre-create
        int PreCacheCount = 0;                       ///< how many instances, >= 0

        template <class V>
        void VisitFields(V& visit) {
            visit("Template", Template);
            visit("PreCacheCount", PreCacheCount);
        }
    };

    /// The first active pool of the loaded scenes, else a new one on "[ObjectsPool] (Auto created)";
    /// initialised either way.
    static ObjectsPool& GetInstance();

    /// Pre-creates the listed instances, once; also run when the component wakes.
    void Initialize();
    void Awake() override;

    /// An instance of the template under `root` at a local pose (or at a world pose without a root),
    /// its life started; null with an error line for no template.
    Engine::SceneObject* Pop(const Engine::Template* source, Engine::Transform* root,
                             const Engine::Vector3& localPosition, const Engine::Quaternion& localRotation);
    /// At the world origin, unrotated, without a root.
    Engine::SceneObject* Pop(const Engine::Template* source);
    /// At the root's origin, unrotated.
    Engine::SceneObject* Pop(const Engine::Template* source, Engine::Transform* root);
    /// At a world pose, without a root.
    Engine::SceneObject* Pop(const Engine::Template* source, const Engine::Vector3& position,
                             const Engine::Quaternion& rotation);

    /// The same, from a template of a component: the instance's component of that type (null when the
    /// instance has none).
    template <class T>
    T* Pop(const Engine::TemplateRef<T>& source, Engine::Transform* root,
           const Engine::Vector3& localPosition, const Engine::Quaternion& localRotation) {
        return ComponentOf<T>(Pop(source.asset, root, localPosition, localRotation));
    }
    template <class T>
    T* Pop(const Engine::TemplateRef<T>& source) {
        return ComponentOf<T>(Pop(source.asset));
    }
    template <class T>
    T* Pop(const Engine::TemplateRef<T>& source, Engine::Transform* root) {
        return ComponentOf<T>(Pop(source.asset, root));
    }
    template <class T>
    T* Pop(const Engine::TemplateRef<T>& source, const Engine::Vector3& position,
           const Engine::Quaternion& rotation) {
        return ComponentOf<T>(Pop(source.asset, position, rotation));
    }

    /// Gives an object back: switched off, detached, its life ended. Ignored once the pool's scene is
    /// no longer loaded (pushes during and after the level's unload). An object the pool did not make
    /// is treated the same but kept nowhere; one already back in the pool is refused with an error line.
    void Push(Engine::SceneObject* obj);
    /// Nothing for no component, else `Push` of its object.
    template <class T>
    void Push(T* component) {
        if (component != nullptr) {
            Push(&component->GetObject());
        }
    }
    /// Pushes after `delay` seconds of game time.
    void Push(Engine::SceneObject* obj, float delay);

    /// Makes, wakes and stacks instances of the template until `count` wait on its stack, so the next
    /// `count` pops build nothing: for what appears when play is busiest (a death's ragdoll). Nothing
    /// for no template.
    void KeepReady(const Engine::Template* source, int count);
    /// Instances of the template waiting on its stack.
    size_t ReadyCount(const Engine::Template* source) const;

    /// Whether this pool made the object.
    bool Contains(const Engine::SceneObject* obj) const;
    /// Destroys every stacked instance and forgets the stacks.
    void ClearAllCached();

    template <class V>
    void VisitFields(V& visit) {
        visit("precache", precache);
    }

private:
    template <class T>
    static T* ComponentOf(Engine::SceneObject* instance) {
        return instance != nullptr ? instance->GetComponent<T>() : nullptr;
    }
    Engine::Routine PushAfter(Engine::Ref<Engine::SceneObject> obj, float delay);

    std::vector<PreCacheInfo> precache;
    TemplateInstanceStacks stacks;  // mapCache and mapTemplates
    bool isInitialized = false;
    int scene = 0;  // id of the scene that holds the pool, recorded at initialisation
};

}  // namespace Shared
