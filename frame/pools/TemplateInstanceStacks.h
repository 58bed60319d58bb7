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

    /// Makes the template's stack when missing and puts `count` new inactive instances on it.
    void PreCache(const Engine::Template& source, int count);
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

    std::unordered_map<const Engine::Template*, std::vector<Engine::Ref<Engine::SceneObject>>> mapCache;
    std::unordered_map<Engine::Ref<Engine::SceneObject>, Made> mapTemplates;
};

}  // namespace Shared
