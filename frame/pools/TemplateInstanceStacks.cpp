/*
 * Keeps two records in step: per template a stack of idle instances with a count of those made,
 * and per instance its template and whether it is stacked. `Create`, `PreCache` and `KeepReady`
 * enter new instances through `RecordMade`; `TakeStacked` and `Stack` then move them off and onto
 * the stacks by flipping the flag together with the stack entry. Switching an instance off when it
 * comes back is left to the caller of `Stack`.
 */
#include "frame/pools/TemplateInstanceStacks.h"

#include <algorithm>

#include "platform/data/Instantiate.h"

namespace Shared {
namespace {

/// Moves a reused instance to its new place: off its old parent, under `root` at a local pose, or at a
/// world pose without a root.
void PlaceInstance(Engine::SceneObject& instance, Engine::Transform* root, const Engine::Vector3& position,
                   const Engine::Quaternion& rotation) {
    Engine::Transform& transform = instance.GetTransform();
    // Without a root this is what frees the instance from its old parent.
    transform.SetParent(nullptr);
    if (root != nullptr) {
        // Parent first: the local pose written next is relative to it.
        transform.SetParent(root);
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
    } else {
        transform.SetPositionAndRotation(position, rotation);
    }
}

}  // namespace

TemplateInstanceStacks::TemplateStack& TemplateInstanceStacks::StackOf(const Engine::Template& source) {
    return mapCache[&source];
}

// Enters a new instance in both maps and keeps room for all counted instances, even those now in
// use, so that `Stack` can push without reallocating. With 4 made and room for 4, the fifth raises
// the room to max(5, 8) = 8.
void TemplateInstanceStacks::RecordMade(const Engine::Template& source, Engine::SceneObject& instance,
                                        bool stacked) {
    TemplateStack& stack = StackOf(source);
    ++stack.made;
    if (stack.inactive.capacity() < stack.made) {
        // Doubling keeps a crowd made one by one from copying its stack at every birth.
        stack.inactive.reserve(std::max(stack.made, 2 * stack.inactive.capacity()));
    }
    if (stacked) {
        stack.inactive.emplace_back(&instance);
    }
    mapTemplates[Engine::Ref<Engine::SceneObject>(&instance)] = Made{&source, stacked};
}

void TemplateInstanceStacks::PreCache(const Engine::Template& source, int count) {
    TemplateStack& stack = StackOf(source);
    // Room for the whole batch at once: with 3 made and `count` 5 it reserves 8, so `RecordMade`
    // does not grow the stack inside the loop. A negative `count` adds nothing, but the template
    // still gets its stack.
    stack.inactive.reserve(stack.made + static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Made switched off, so nothing wakes before the level context is published.
        Engine::InstantiateParams params;
        params.inactive = true;
        RecordMade(source, Engine::Instantiate(source, params), true);
    }
}

void TemplateInstanceStacks::KeepReady(const Engine::Template& source, int count) {
    TemplateStack& stack = StackOf(source);
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    // Counts stack entries without checking that they are alive, so a destroyed one still counts
    // as ready until `TakeStacked` drops it.
    if (stack.inactive.size() >= wanted) {
        return;
    }
    // Instances in use need room as well: with 6 made, 2 of them stacked and 5 wanted, this
    // reserves 6 + 3 = 9.
    stack.inactive.reserve(stack.made + (wanted - stack.inactive.size()));
    while (stack.inactive.size() < wanted) {
        // Switched on once, so it wakes (builds its parts) now rather than when it is first taken.
        Engine::SceneObject& instance = Engine::Instantiate(source, Engine::InstantiateParams{});
        // The reference `stack` stays valid through this call, since an `unordered_map` does not
        // move its elements when it grows. The push made here is what ends the loop.
        RecordMade(source, instance, true);
        instance.SetActive(false);
    }
}

// Looks up with `find` rather than `StackOf`, so asking about an unknown template adds no entry.
size_t TemplateInstanceStacks::StackedCount(const Engine::Template& source) const {
    const auto found = mapCache.find(&source);
    return found != mapCache.end() ? found->second.inactive.size() : 0;
}

// Pops until a live instance turns up, forgetting dead ones on the way. The result is neither
// placed nor switched on; `Take` and the caches do that afterwards.
Engine::SceneObject* TemplateInstanceStacks::TakeStacked(const Engine::Template& source) {
    TemplateStack& entry = StackOf(source);
    std::vector<Engine::Ref<Engine::SceneObject>>& stack = entry.inactive;
    while (!stack.empty()) {
        // A copy, because `pop_back` destroys the element while the key is still needed for
        // `mapTemplates`.
        const Engine::Ref<Engine::SceneObject> top = stack.back();
        stack.pop_back();
        Engine::SceneObject* instance = top.Get();
        // An instance whose destruction has been requested may still resolve, so it is tested
        // separately.
        if (instance == nullptr || instance->IsDestroyRequested()) {
            mapTemplates.erase(top);
            // The `min` stops the unsigned count from wrapping below zero.
            entry.made -= std::min<size_t>(entry.made, 1);
            continue;
        }
        // Cleared on the way out, or `Stack` would answer `AlreadyStacked` when the instance comes
        // back.
        mapTemplates[top].stacked = false;
        return instance;
    }
    return nullptr;
}

Engine::SceneObject& TemplateInstanceStacks::Create(const Engine::Template& source, Engine::Transform* root,
                                                    const Engine::Vector3& position,
                                                    const Engine::Quaternion& rotation) {
    Engine::InstantiateParams params;
    params.parent = root;
    params.position = position;
    params.rotation = rotation;
    // The pose is local under a root and world without one, matching what `PlaceInstance` does for
    // reused instances.
    params.worldSpace = root == nullptr;
    return Create(source, params);
}

Engine::SceneObject& TemplateInstanceStacks::Create(const Engine::Template& source,
                                                    const Engine::InstantiateParams& params) {
    Engine::SceneObject& instance = Engine::Instantiate(source, params);
    RecordMade(source, instance, false);
    return instance;
}

// Changes the bookkeeping only. The flag keeps an instance from being on its stack twice, which
// would let two takers receive the same object.
TemplateInstanceStacks::StackResult TemplateInstanceStacks::Stack(Engine::SceneObject& instance) {
    const Engine::Ref<Engine::SceneObject> key(&instance);
    const auto found = mapTemplates.find(key);
    if (found == mapTemplates.end()) {
        return StackResult::Foreign;
    }
    if (found->second.stacked) {
        return StackResult::AlreadyStacked;
    }
    found->second.stacked = true;
    StackOf(*found->second.source).inactive.push_back(key);
    return StackResult::Stacked;
}

bool TemplateInstanceStacks::Contains(const Engine::SceneObject& instance) const {
    // The cast only builds the lookup key; the instance is not modified.
    return mapTemplates.contains(
        Engine::Ref<Engine::SceneObject>(const_cast<Engine::SceneObject*>(&instance)));
}

// Instances in use keep their records, so they can still be stacked later. The map entries stay
// too, with empty stacks.
void TemplateInstanceStacks::DestroyStacked() {
    for (auto& [source, stack] : mapCache) {
        for (const Engine::Ref<Engine::SceneObject>& entry : stack.inactive) {
            // Forgotten whether or not the instance is still alive, so no record outlives its
            // stack entry.
            mapTemplates.erase(entry);
            if (Engine::SceneObject* instance = entry.Get()) {
                Engine::SceneObject::Destroy(*instance);
            }
        }
        // The instances still out keep their room on the stack for when they come back.
        stack.made -= std::min(stack.made, stack.inactive.size());
        stack.inactive.clear();
    }
}

Engine::SceneObject& TemplateInstanceStacks::Take(const Engine::Template& source, Engine::Transform* root,
                                                  const Engine::Vector3& position,
                                                  const Engine::Quaternion& rotation) {
    Engine::SceneObject* instance = TakeStacked(source);
    if (instance == nullptr) {
        return Create(source, root, position, rotation);
    }
    // Placed before it is switched on, so whatever runs on activation already sees the new parent
    // and pose.
    PlaceInstance(*instance, root, position, rotation);
    instance->SetActive(true);
    return *instance;
}

}  // namespace Shared
