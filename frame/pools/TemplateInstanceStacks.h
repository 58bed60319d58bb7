#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"

namespace Shared {

/// The bookkeeping both level pools share: per template a stack of inactive instances (last in, first
/// out), and the template of every instance the pool made. Instances are held weakly, so one destroyed
/// behind the pool's back is skipped instead of handed out.
class TemplateInstanceStacks {
public:
    enum class StackResult {
        Stacked,         ///< the pool made it; it is on its template's stack now
        AlreadyStacked,  ///< it was on its stack already; nothing changed
        Foreign,         ///< the pool did not make it; it is kept nowhere
    };

    /// Makes the template's stack when missing and puts `count` new inactive instances on it. They wake
    /// on their first take.
    void PreCache(const Engine::Template& source, int count);
    /// Tops the template's stack up to `count` instances, each made, woken and switched off again, so
    /// taking one later builds nothing.
    void KeepReady(const Engine::Template& source, int count);
    /// Inactive instances of the template on its stack, destroyed ones included.
    size_t StackedCount(const Engine::Template& source) const;
    /// Makes the template's stack when missing and takes its top live instance off it, or null when empty.
    Engine::SceneObject* TakeStacked(const Engine::Template& source);
    /// A new instance, recorded as made here.
    Engine::SceneObject& Create(const Engine::Template& source, const Engine::InstantiateParams& params);
    /// A new instance under `root` at a local pose, or at a world pose without a root.
    Engine::SceneObject& Create(const Engine::Template& source, Engine::Transform* root,
                                const Engine::Vector3& position, const Engine::Quaternion& rotation);
    /// The top stacked instance placed under `root` (or at a world pose) and switched on, or a new one
    /// there when the stack is empty: what both pools' `Pop` does before its own steps.
    Engine::SceneObject& Take(const Engine::Template& source, Engine::Transform* root,
                              const Engine::Vector3& position, const Engine::Quaternion& rotation);
    StackResult Stack(Engine::SceneObject& instance);
    bool Contains(const Engine::SceneObject& instance) const;
    /// Destroys every stacked instance and forgets the stacks.
    void DestroyStacked();

private:
    struct Made {
        const Engine::Template* source = nullptr;
        bool stacked = false;
    };

    /// A template's inactive instances, and how many it ever had made: the stack never holds more, so
    /// its room is kept that large and giving an instance back never grows it.
    struct TemplateStack {
        std::vector<Engine::Ref<Engine::SceneObject>> inactive;
        size_t made = 0;
    };
    TemplateStack& StackOf(const Engine::Template& source);
    void RecordMade(const Engine::Template& source, Engine::SceneObject& instance, bool stacked);

    std::unordered_map<const Engine::Template*, TemplateStack> mapCache;
    std::unordered_map<Engine::Ref<Engine::SceneObject>, Made> mapTemplates;
};

}  // namespace Shared
