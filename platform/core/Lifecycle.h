#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

/// Runs the component hooks in the order the game relies on: wake and enable synchronously inside the
/// call that activates an object, start once in a later frame before the first update, disable before
/// destroy, destruction deferred to the end of the frame.
class Lifecycle {
public:
    /// While building a scene or a template instance, new objects and components do not wake.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    static bool IsBuilding();

    /// Wakes and enables the components of these objects' active subtrees, lowest wake priority first.
    static void Activate(const std::vector<SceneObject*>& roots);

    static void RunPendingStarts();
    static void FixedUpdatePass();
    static void UpdatePass();
    static void LateUpdatePass();
    static void FlushDestroyed();
    static void CompactTicking();

    /// Tears an object's subtree down now: disable hooks, then destroy hooks, then frees it.
    static void DestroyNow(SceneObject& object);
    /// Disable then destroy hooks for a whole set of objects, freeing none (a scene teardown).
    static void RunTeardownHooks(const std::vector<SceneObject*>& objects);
    static void ForgetAll();

    static void RequestDestroy(SceneObject& object);
    static void RequestDestroy(Component& component);
    static void OnComponentAdded(Component& component);
    static void OnEnabledChanged(Component& component);
    /// Recomputes active-in-hierarchy below `object` and runs the hooks of what changed.
    static void OnActiveChanged(SceneObject& object);

    static size_t TickingCount();
    /// A component being freed leaves the per-frame lists.
    static void ForgetComponent(Component& component);

private:
    static void WakeAndEnable(Component& component);
    static void Disable(Component& component);
    static void DestroyComponentNow(Component& component);
};

}  // namespace Engine
