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

/// The level's pool of effects. It only switches instances on and off (switching on restarts the
/// effect); nothing is initialised or reset, and pushes are taken whether or not the level is loaded.
class ParticlesPool : public Engine::Component {
public:
    struct PreCacheInfo {
        const Engine::Template* Template = nullptr;  ///< the effect to pre-create
        int PreCacheCount = 0;                       ///< how many instances, >= 0

        template <class V>
        void VisitFields(V& visit) {
            visit("Template", Template);
            visit("PreCacheCount", PreCacheCount);
        }
    };

    /// The first active pool of the loaded scenes, else a new one on "[ParticlesPool] (Auto created)";
    /// initialised either way.
    static ParticlesPool& GetInstance();

    /// Pre-creates the listed instances, once; also run when the component wakes.
    void Initialize();
    void Awake() override;

    /// An instance under `root` at a local pose (or at a world pose without a root); null with an
    /// error line for no template. With `withAutoPush` it comes back by itself once it has played.
    Engine::SceneObject* Pop(const Engine::Template* source, Engine::Transform* root,
                             const Engine::Vector3& localPosition, const Engine::Quaternion& localRotation,
                             bool withAutoPush = false);
    Engine::SceneObject* Pop(const Engine::Template* source, bool withAutoPush = false);
    Engine::SceneObject* Pop(const Engine::Template* source, Engine::Transform* root,
                             bool withAutoPush = false);
    Engine::SceneObject* Pop(const Engine::Template* source, const Engine::Vector3& position,
                             const Engine::Quaternion& rotation, bool withAutoPush = false);

    /// Gives the effect back by itself once it has played its duration and nothing of it is alive;
    /// a looping effect stays alive and so is never given back this way.
    void AutoPushToPool(Engine::SceneObject* particle);

    /// Gives an effect back: switched off and detached; one the pool did not make is logged and kept
    /// nowhere, one already back in the pool is refused with an error line.
    void Push(Engine::SceneObject* particle);
    /// Pushes after `delay` seconds of game time.
    void Push(Engine::SceneObject* particle, float delay);
    /// Destroys every stacked instance and forgets the stacks.
    void ClearAllCached();

    template <class V>
    void VisitFields(V& visit) {
        visit("precache", precache);
    }

private:
    Engine::Routine PushAfter(Engine::Ref<Engine::SceneObject> particle, float delay);
    Engine::Routine AutoPushToPoolRoutine(Engine::Ref<Engine::SceneObject> particle);

    std::vector<PreCacheInfo> precache;
    TemplateInstanceStacks stacks;  // mapCache and mapTemplates
    bool isInitialized = false;
};

}  // namespace Shared
