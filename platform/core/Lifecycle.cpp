/*
 * Moves components through wake, enable, start, tick, disable and destroy, with flags on each
 * component that keep hooks from repeating and one shared state that holds the queues. Activation
 * wakes and enables at once, queues the Start hook for RunPendingStarts and enters the component
 * in the list the update passes walk. A destroy request sets a flag and queues; FlushDestroyed
 * later runs the hooks and frees. Hooks can re-enter these methods, so flags are set before the
 * hook runs, and loops that call hooks go through Refs or indexes. CompactTicking must stay
 * outside the passes.
 */
#include "platform/core/Lifecycle.h"

#include <algorithm>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScratchList.h"

namespace Engine {
namespace {

struct LifecycleState {
    int buildDepth = 0;
    std::vector<Component*> ticking;  // null where a component stopped ticking during a pass
    // Held as Refs because a target may be freed while it waits in the queue.
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<SceneObject>> objectsToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;
};

// Never freed, so components destroyed by other static state at exit can still leave it.
LifecycleState& State() {
    static LifecycleState* state = new LifecycleState;
    return *state;
}

// The slot is the component's index in the ticking list, negative when it is not there. A
// component with no update hooks gets no slot.
void StartTicking(Component& component, int& slot, uint8_t hooks) {
    if (hooks == 0 || slot >= 0) {
        return;
    }
    auto& ticking = State().ticking;
    slot = static_cast<int>(ticking.size());
    ticking.push_back(&component);
}

// Blanks the entry instead of erasing it: a pass may be walking the list by index, and the other
// components' slots must stay valid until CompactTicking renumbers them.
void StopTicking(int& slot) {
    if (slot < 0) {
        return;
    }
    auto& ticking = State().ticking;
    if (static_cast<size_t>(slot) < ticking.size()) {
        ticking[static_cast<size_t>(slot)] = nullptr;
    }
    slot = -1;
}

// Depth-first, parent before children. An inactive object ends its whole branch. The stable sort
// later keeps this order among equal priorities.
void CollectActive(SceneObject& object, std::vector<Component*>& out) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        out.push_back(component.get());
    }
    for (Transform* child : object.GetTransform().Children()) {
        CollectActive(child->GetObject(), out);
    }
}

// Unlike CollectActive, this takes inactive objects too, since teardown must reach the whole
// subtree.
void CollectAll(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) {
        CollectAll(child->GetObject(), out);
    }
}

// Turns raw pointers into Refs before a loop that runs hooks, so a target destroyed by an earlier
// hook reads as null instead of dangling.
template <class T>
std::vector<Ref<T>> Refs(const std::vector<T*>& items) {
    return std::vector<Ref<T>>(items.begin(), items.end());
}

template <class T>
void Refs(const std::vector<T*>& items, std::vector<Ref<T>>& out) {
    out.assign(items.begin(), items.end());
}

// Lists up to this long (one object's parts) are sorted in place: the library's stable sort takes a
// buffer from the heap every time, and objects come and go from the pools every frame.
constexpr size_t IN_PLACE_SORT_LIMIT = 64;

// Lowest priority first, ties in their incoming order. Priorities 0, -5, 0 become -5, 0, 0 with
// the two zeros still in their first order.
void SortByWakePriority(std::vector<Component*>& components) {
    const auto earlier = [](const Component* a, const Component* b) {
        return a->WakePriority() < b->WakePriority();
    };
    if (components.size() > IN_PLACE_SORT_LIMIT) {
        std::stable_sort(components.begin(), components.end(), earlier);
        return;
    }
    // Insertion sort: stable, and one pass over a list already in order.
    for (size_t i = 1; i < components.size(); ++i) {
        Component* moving = components[i];
        size_t at = i;
        // The strict comparison stops at an equal priority, which is what keeps the sort stable.
        for (; at > 0 && earlier(moving, components[at - 1]); --at) {
            components[at] = components[at - 1];
        }
        components[at] = moving;
    }
}

}  // namespace

// A counter rather than a flag, so scopes can nest: building ends when the outermost scope closes.
// Closing it wakes nothing; Activate has to be called for that.
Lifecycle::BuildScope::BuildScope() {
    ++State().buildDepth;
}
Lifecycle::BuildScope::~BuildScope() {
    --State().buildDepth;
}
bool Lifecycle::IsBuilding() {
    return State().buildDepth > 0;
}

// Sorts across all the roots together, so a low-priority component under the last root wakes
// before a higher one under the first.
void Lifecycle::Activate(const std::vector<SceneObject*>& roots) {
    ScratchList<Component*> components;
    for (SceneObject* root : roots) {
        CollectActive(*root, *components);
    }
    SortByWakePriority(*components);
    ScratchList<Ref<Component>> refs;
    Refs(*components, *refs);
    // Hooks may switch objects off or destroy them; every step re-checks what it touches.
    for (const Ref<Component>& ref : *refs) {
        if (Component* component = ref.Get()) {
            WakeAndEnable(*component);
        }
    }
}

void Lifecycle::WakeAndEnable(Component& component) {
    SceneObject& object = *component.owner;
    if (component.destroyRequested || object.destroyRequested || !object.activeInHierarchy) {
        return;
    }
    // Awake runs once, and also for a component that is switched off; only the enable part below
    // depends on `enabled`.
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
        // Awake may have switched its own object off, in which case enabling must wait for the
        // next activation.
        if (!object.activeInHierarchy) {
            return;
        }
    }
    if (component.enabled && !component.enableCalled) {
        // Set before OnEnable, so a nested call cannot enable twice and a Disable from inside the
        // hook still takes effect.
        component.enableCalled = true;
        StartTicking(component, component.tickSlot, component.updateHooks);
        // Switching off and on again before the first Start leaves a single queue entry.
        if (!component.started && !component.startQueued) {
            component.startQueued = true;
            State().pendingStarts.emplace_back(&component);
        }
        component.OnEnable();
    }
}

// Pairs with an earlier enable: without one, OnDisable does not run. A queued start stays in the
// queue, and RunPendingStarts skips it if the component is still disabled then.
void Lifecycle::Disable(Component& component) {
    if (!component.enableCalled) {
        return;
    }
    component.enableCalled = false;
    StopTicking(component.tickSlot);
    component.OnDisable();
}

void Lifecycle::OnComponentAdded(Component& component) {
    if (!IsBuilding()) {
        WakeAndEnable(component);
    }
}

void Lifecycle::OnEnabledChanged(Component& component) {
    // During a build the new `enabled` value is simply left for Activate to read.
    if (IsBuilding()) {
        return;
    }
    if (component.enabled) {
        WakeAndEnable(component);
    } else {
        Disable(component);
    }
}

// A root counts as having an active parent when it belongs to a scene; outside a scene it stays
// inactive whatever its own switch says.
void Lifecycle::OnActiveChanged(SceneObject& object) {
    const Transform* parent = object.transform.Parent();
    const bool parentActive =
        parent != nullptr ? parent->GetObject().activeInHierarchy : object.scene != nullptr;
    const bool nowActive = object.activeSelf && parentActive;
    if (object.activeInHierarchy == nowActive) {
        return;
    }

    ScratchList<SceneObject*> changed;
    auto propagate = [&changed](auto& self, SceneObject& at, bool active) -> void {
        // A branch whose state does not change is left alone. When a parent goes off, a child that
        // was already off by its own switch is skipped with everything below it.
        if (at.activeInHierarchy == active) {
            return;
        }
        at.activeInHierarchy = active;
        changed->push_back(&at);
        for (Transform* child : at.transform.Children()) {
            SceneObject& childObject = child->GetObject();
            self(self, childObject, active && childObject.activeSelf);
        }
    };
    propagate(propagate, object, nowActive);

    // The flags above are already right at this point; only the hooks are held back.
    if (IsBuilding()) {
        return;
    }
    if (nowActive) {
        ScratchList<SceneObject*> root;
        root->push_back(&object);
        // Walks the whole active subtree; components already enabled pass through WakeAndEnable
        // unchanged.
        Activate(*root);
        return;
    }
    ScratchList<Ref<SceneObject>> changedRefs;
    Refs(*changed, *changedRefs);
    ScratchList<Ref<Component>> components;
    for (const Ref<SceneObject>& ref : *changedRefs) {
        SceneObject* at = ref.Get();
        if (at == nullptr) {
            continue;
        }
        components->clear();
        for (const auto& component : at->components) {
            components->emplace_back(component.get());
        }
        for (const Ref<Component>& componentRef : *components) {
            // Null is tested first below because the object owns its components: a live component
            // shows that `at` still exists.
            Component* component = componentRef.Get();
            // A disable hook may have switched the object back on.
            if (component == nullptr || at->activeInHierarchy) {
                continue;
            }
            // Disable does not stop routines itself, and it returns early for a component that is
            // already disabled, so they are stopped here.
            component->StopAllRoutines();
            Disable(*component);
        }
    }
}

void Lifecycle::RunPendingStarts() {
    if (State().pendingStarts.empty()) {
        return;
    }
    // Swapped with a spare list, so the queue keeps a buffer for the starts queued meanwhile.
    ScratchList<Ref<Component>> due;
    due->swap(State().pendingStarts);
    ScratchList<Component*> components;
    for (const Ref<Component>& ref : *due) {
        if (Component* component = ref.Get()) {
            // Cleared before the checks below, so a component skipped for being disabled can queue
            // again when it is next enabled.
            component->startQueued = false;
            components->push_back(component);
        }
    }
    SortByWakePriority(*components);
    ScratchList<Ref<Component>> refs;
    Refs(*components, *refs);
    for (const Ref<Component>& ref : *refs) {
        Component* component = ref.Get();
        // An earlier Start in this loop may have disabled or destroyed this one. The `started`
        // test covers a component that was disabled and enabled again during the loop: it starts
        // now, and its second entry is ignored next time.
        if (component == nullptr || component->started || !component->enableCalled ||
            component->destroyRequested) {
            continue;
        }
        component->started = true;
        component->Start();
    }
}

namespace {

// Walks by index and re-reads the size, since a hook may append to the list and move its buffer.
// Components awaiting destruction, or whose object is, get no more ticks even though they still
// exist.
template <class Call>
void TickPass(uint8_t hook, Call call) {
    auto& ticking = State().ticking;
    // Components that start ticking during the pass have not started yet, so they are skipped.
    for (size_t i = 0; i < ticking.size(); ++i) {
        Component* component = ticking[i];
        if (component != nullptr && (component->UpdateHooks() & hook) != 0 && component->HasStarted() &&
            !component->IsDestroyed() && !component->GetObject().IsDestroyRequested()) {
            call(*component);
        }
    }
}

}  // namespace

void Lifecycle::FixedUpdatePass() {
    TickPass(UPDATE_HOOK_FIXED, [](Component& c) { c.FixedUpdate(); });
}

void Lifecycle::UpdatePass() {
    TickPass(UPDATE_HOOK_UPDATE, [](Component& c) { c.Update(); });
}

void Lifecycle::LateUpdatePass() {
    TickPass(UPDATE_HOOK_LATE, [](Component& c) { c.LateUpdate(); });
}

// Keeps the order and renumbers the slots: A, null, C becomes A, C, and C's slot goes from 2 to 1.
// During a pass this shift would make the loop skip components.
void Lifecycle::CompactTicking() {
    auto& ticking = State().ticking;
    std::erase(ticking, nullptr);
    for (size_t i = 0; i < ticking.size(); ++i) {
        ticking[i]->tickSlot = static_cast<int>(i);
    }
}

size_t Lifecycle::TickingCount() {
    const auto& ticking = State().ticking;
    return static_cast<size_t>(
        std::count_if(ticking.begin(), ticking.end(), [](auto* c) { return c != nullptr; }));
}

// Only marks and queues; a repeated request is ignored, so an object enters the queue once.
void Lifecycle::RequestDestroy(SceneObject& object) {
    if (object.destroyRequested) {
        return;
    }
    object.destroyRequested = true;
    State().objectsToDestroy.emplace_back(&object);
}

void Lifecycle::RequestDestroy(Component& component) {
    if (component.destroyRequested) {
        return;
    }
    component.destroyRequested = true;
    State().componentsToDestroy.emplace_back(&component);
}

void Lifecycle::FlushDestroyed() {
    LifecycleState& state = State();
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!state.objectsToDestroy.empty() || !state.componentsToDestroy.empty()) {
        std::vector<Ref<Component>> components;
        // Swapping leaves an empty queue for requests made by the hooks, so the list being walked
        // never grows; the outer loop picks those up in its next round.
        components.swap(state.componentsToDestroy);
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyComponentNow(*component);
            }
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(state.objectsToDestroy);
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

void Lifecycle::RunTeardownHooks(const std::vector<SceneObject*>& objects) {
    std::vector<Component*> components;
    for (SceneObject* object : objects) {
        // The whole set is marked before the first hook runs, so WakeAndEnable refuses to wake or
        // enable anything in it. Disable still works, as it looks only at `enableCalled`.
        object->destroyRequested = true;
        object->activeInHierarchy = false;
        for (const auto& component : object->components) {
            component->destroyRequested = true;
            components.push_back(component.get());
        }
    }
    const std::vector<Ref<Component>> refs = Refs(components);
    for (const Ref<Component>& ref : refs) {
        if (Component* component = ref.Get()) {
            component->StopAllRoutines();
            Disable(*component);
        }
    }
    // A second loop, so that every OnDisable in the set comes before the first OnDestroy. A
    // component that never woke gets no OnDestroy, and `tornDown` prevents a second one.
    for (const Ref<Component>& ref : refs) {
        Component* component = ref.Get();
        if (component != nullptr && component->awoken && !component->tornDown) {
            component->tornDown = true;
            component->OnDestroy();
        }
    }
}

void Lifecycle::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectAll(object, subtree);
    const Ref<SceneObject> root(&object);
    RunTeardownHooks(subtree);
    // A hook may already have destroyed this object, and then `object` must not be touched again.
    if (!root) {
        return;
    }
    Transform& transform = object.transform;
    Scene* scene = object.scene;
    if (transform.parent != nullptr) {
        std::erase(transform.parent->children, &transform);
        transform.parent = nullptr;
    } else if (scene != nullptr) {
        scene->RemoveRoot(object);
    }
    // Collected afresh because hooks may have moved, added or freed children, which leaves the
    // first list out of date.
    subtree.clear();
    CollectAll(object, subtree);
    // Holds the released objects until the function returns, so none is freed while the loop is
    // still visiting the others.
    std::vector<std::unique_ptr<SceneObject>> freed;
    for (SceneObject* at : subtree) {
        at->transform.children.clear();
        if (at->scene != nullptr) {
            freed.push_back(at->scene->Release(*at));
        }
    }
}

void Lifecycle::DestroyComponentNow(Component& component) {
    component.destroyRequested = true;
    component.StopAllRoutines();
    Disable(component);
    if (component.awoken && !component.tornDown) {
        component.tornDown = true;
        component.OnDestroy();
    }
    // Taken before the erase, which frees the component and ends the use of its reference.
    SceneObject& owner = *component.owner;
    auto& owned = owner.components;
    std::erase_if(owned, [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    owner.RefreshContactHooks();
}

// The ticking list holds raw pointers, unlike the queues of Refs, so the entry must go before the
// memory does.
void Lifecycle::ForgetComponent(Component& component) {
    StopTicking(component.tickSlot);
}

// Empties the lists without running a hook; the build depth is left as it is.
void Lifecycle::ForgetAll() {
    LifecycleState& state = State();
    state.ticking.clear();
    state.pendingStarts.clear();
    state.objectsToDestroy.clear();
    state.componentsToDestroy.clear();
}

}  // namespace Engine
