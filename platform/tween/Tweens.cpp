/*
 * Owns the tweens and advances them once per frame. Factory methods build a tween and pass it to
 * Add, which stores it in a slot, lists it as running and returns a handle made of slot index and
 * generation. Update steps the list, and Stop and Kill merely mark tweens dead; Collect frees the
 * slots at the end of the pass, so nothing is freed while the list is being walked. A tween placed
 * in a sequence keeps its slot but leaves the running list, and the sequence drives it from then
 * on.
 */
#include "platform/tween/Tweens.h"

#include <string>
#include <vector>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/ValueTween.h"

namespace Engine {
namespace {

// The tween lives on the heap, so a Tween pointer stays valid when `slots` grows. A reference to a
// Slot does not.
struct Slot {
    std::unique_ptr<Tween> tween;
    uint32_t generation = 1;  ///< bumped whenever the slot is emptied, so old handles read empty
};

// `running` and `freeSlots` hold indices into `slots`. An index in `running` may point at a dead
// tween or a sequence part until the next Collect, so readers of the list test for both.
struct State {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> running;  ///< top-level tweens and sequences, in start order
    bool installed = false;
};

State& Tweening() {
    static State state;
    return state;
}

// Climbs to the outermost sequence, or returns the tween itself when it has no parent.
Tween& Root(Tween& tween) {
    Tween* root = &tween;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return *root;
}

// Empties the slots of tweens that ended and drops them and sequence parts from the running list.
void Collect() {
    State& state = Tweening();
    for (uint32_t index = 0; index < state.slots.size(); ++index) {
        Slot& slot = state.slots[index];
        // Freed slots must leave `running` within this same call. Add may reuse an index at once,
        // and a stale entry would then list the new tween twice and advance it twice per frame.
        if (slot.tween && slot.tween->IsDead()) {
            slot.tween.reset();
            ++slot.generation;
            state.freeSlots.push_back(index);
        }
    }
    std::erase_if(state.running, [&](uint32_t index) {
        const Tween* tween = state.slots[index].tween.get();
        // A part is dropped from the list only; its slot stays filled, so its handle can still
        // resolve.
        return tween == nullptr || tween->Parent() != nullptr;
    });
}

// Wraps accessors on a transform as the plain getter and setter that To expects. Naming the
// std::function types selects the To overload for T, so T has to be one of the types To accepts.
template <class T>
TweenHandle OnTransform(Transform& transform, std::function<T(Transform&)> get,
                        std::function<void(Transform&, T)> set, T to, float duration) {
    Transform* target = &transform;
    // Called only while the transform's object lives: the pass ends a tween whose target is gone.
    return Tweens::To(std::function<T()>([target, get] { return get(*target); }),
                      std::function<void(T)>([target, set](T value) { set(*target, value); }), to, duration,
                      TweenTarget(transform));
}

TweenHandle OnAxis(Transform& transform, bool world, int axis, float to, float duration) {
    return OnTransform<float>(
        transform, [world, axis](Transform& t) { return (world ? t.Position() : t.LocalPosition())[axis]; },
        [world, axis](Transform& t, float value) {
            // Reads the whole position again on every write and replaces one component. With axis
            // 1 and value 5, a position of (2, 0, 3) becomes (2, 5, 3), and changes made to x and
            // z in the meantime survive.
            Vector3 position = world ? t.Position() : t.LocalPosition();
            position[axis] = value;
            if (world) {
                t.SetPosition(position);
            } else {
                t.SetLocalPosition(position);
            }
        },
        to, duration);
}

}  // namespace

TOWNHOLD_ENGINE_FACILITY(Tweens, &Tweens::Install, &Tweens::Reset);

void Tweens::Install() {
    State& state = Tweening();
    // Add calls this for each new tween, so the flag keeps the pass from being subscribed again.
    if (state.installed) {
        return;
    }
    state.installed = true;
    FrameLoop::Phase(FramePhase::Tweens).Subscribe(&state, [] { Update(); });
}

// Keeps the slots and raises the generation of each filled one, so handles from before the reset
// read empty. Slots already empty had theirs raised when they were emptied. The free list is
// rebuilt from scratch to hold each index once, and `installed` stays set because the subscription
// remains.
void Tweens::Reset() {
    State& state = Tweening();
    state.running.clear();
    state.freeSlots.clear();
    for (uint32_t index = 0; index < state.slots.size(); ++index) {
        Slot& slot = state.slots[index];
        if (slot.tween) {
            slot.tween.reset();
            ++slot.generation;
        }
        state.freeSlots.push_back(index);
    }
}

void Tweens::Update() {
    State& state = Tweening();
    const float gameStep = Time::DeltaTime();
    const float realStep = Time::RealDeltaTime();
    // Tweens started by callbacks during this pass wait for the next one.
    const size_t count = state.running.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = state.slots[state.running[i]].tween.get();
        // Tweens killed earlier in this pass, and parts placed since the last Collect, are still
        // listed here.
        if (tween == nullptr || tween->IsDead() || tween->Parent() != nullptr) {
            continue;
        }
        // Tested before GoTo, because the transform setters hold raw pointers that must not be
        // used once the object is gone.
        if (!tween->TargetsAlive()) {
            tween->MarkDead();
            continue;
        }
        tween->elapsed += tween->realTime ? realStep : gameStep;
        // GoTo receives the total elapsed time, not the step, and returns true when the tween has
        // finished.
        if (tween->GoTo(tween->elapsed, true)) {
            // Marked dead before the callback runs, so inside it the tween's own handle reads
            // empty and Kill passes it over.
            tween->MarkDead();
            if (tween->onComplete) {
                // Calls a copy, so the function being run stays alive whatever the callback does
                // to the tween.
                const std::function<void()> done = tween->onComplete;
                done();
            }
        }
    }
    Collect();
}

// Takes ownership and reuses the most recently freed slot first. Even a tween meant for a sequence
// starts out in the running list; Place moves it under its parent afterwards.
TweenHandle Tweens::Add(std::unique_ptr<Tween> tween) {
    Install();
    State& state = Tweening();
    uint32_t index = 0;
    if (!state.freeSlots.empty()) {
        index = state.freeSlots.back();
        state.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(state.slots.size());
        state.slots.emplace_back();
    }
    // Taken after emplace_back, which may move the slots and would leave an earlier reference
    // dangling.
    Slot& slot = state.slots[index];
    slot.tween = std::move(tween);
    state.running.push_back(index);
    return TweenHandle(index, slot.generation);
}

Tween* Tweens::Resolve(uint32_t index, uint32_t generation) {
    State& state = Tweening();
    // Generation 0 marks a default-constructed handle; slots start at 1, so it matches none.
    if (generation == 0 || index >= state.slots.size()) {
        return nullptr;
    }
    const Slot& slot = state.slots[index];
    // A dead tween counts as gone even before Collect has emptied its slot. A handle from
    // generation 1 fails once the slot has moved on to 2, though another tween may live there.
    if (slot.generation != generation || !slot.tween || slot.tween->IsDead()) {
        return nullptr;
    }
    return slot.tween.get();
}

// Acts on the outermost sequence, since a part cannot be stopped alone. End values are written
// only while the targets live, and the slot is left for Collect, which makes this usable in the
// middle of a pass.
void Tweens::Stop(Tween& tween, bool complete) {
    Tween& root = Root(tween);
    if (complete && root.TargetsAlive()) {
        root.JumpToEnd();
    }
    root.MarkDead();
}

int Tweens::Kill(TweenTarget target, bool complete) {
    State& state = Tweening();
    int stopped = 0;
    // Indexed: a kill may run inside the tween pass, which is walking the same list.
    for (size_t i = 0; i < state.running.size(); ++i) {
        Tween* tween = state.slots[state.running[i]].tween.get();
        if (tween == nullptr || tween->IsDead() || tween->Parent() != nullptr || !tween->BelongsTo(target)) {
            continue;
        }
        Stop(*tween, complete);
        ++stopped;
    }
    return stopped;
}

// Filters the list as Update does, since ended tweens and newly placed parts may still be in it.
int Tweens::ActiveCount() {
    State& state = Tweening();
    int count = 0;
    for (uint32_t index : state.running) {
        const Tween* tween = state.slots[index].tween.get();
        count += tween != nullptr && !tween->IsDead() && tween->Parent() == nullptr ? 1 : 0;
    }
    return count;
}

// Checks a part before handing it to the sequence; a refused part is logged and stays as it was.
// An empty sequence handle is ignored without a message. `at` matters only for Insert.
void Tweens::Place(const SequenceHandle& sequence, const TweenHandle& part, Placement placement, float at) {
    auto* timeline = dynamic_cast<SequenceTween*>(sequence.Get());
    if (timeline == nullptr) {
        return;
    }
    Tween* tween = part.Get();
    if (tween == nullptr) {
        Log::Error("Tweens: a sequence was given a tween that no longer exists");
        return;
    }
    // Walks up from the sequence through its parents, which catches both a sequence placed in
    // itself and an outer one placed in its own part. Either would close a loop, and Root would
    // then climb without end.
    for (Tween* up = timeline; up != nullptr; up = up->Parent()) {
        if (up == tween) {
            Log::Error("Tweens: a sequence cannot hold itself");
            return;
        }
    }
    if (tween->Parent() != nullptr) {
        Log::Error("Tweens: a tween already belongs to a sequence");
        return;
    }
    if (tween->elapsed > 0) {
        Log::Error("Tweens: a tween that has begun playing cannot join a sequence");
        return;
    }
    // A part that never ends would leave no end time to append after, so it is cut to one round
    // and still placed.
    if (tween->loops < 0) {
        Log::Error("Tweens: an endless tween cannot join a sequence; it plays once");
        tween->loops = 1;
    }
    switch (placement) {
        case Placement::Append:
            timeline->Append(*tween);
            break;
        case Placement::Join:
            timeline->Join(*tween);
            break;
        case Placement::Insert:
            timeline->Insert(at, *tween);
            break;
    }
}

SequenceHandle Tweens::Sequence() {
    return SequenceHandle(Add(std::make_unique<SequenceTween>()));
}

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration, TweenTarget target) {
    return Add(
        std::make_unique<ValueTween<float>>(target, std::move(getter), std::move(setter), to, duration));
}

TweenHandle Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                       float duration, TweenTarget target) {
    return Add(
        std::make_unique<ValueTween<Vector2>>(target, std::move(getter), std::move(setter), to, duration));
}

TweenHandle Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                       float duration, TweenTarget target) {
    return Add(
        std::make_unique<ValueTween<Vector3>>(target, std::move(getter), std::move(setter), to, duration));
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration, TweenTarget target) {
    return Add(
        std::make_unique<ValueTween<Color>>(target, std::move(getter), std::move(setter), to, duration));
}

TweenHandle Tweens::Scale(Transform& transform, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        transform, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, to, duration);
}

TweenHandle Tweens::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vector3(to, to, to), duration);
}

TweenHandle Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
    Transform* target = &transform;
    // Built directly rather than through To, since a punch is given as an offset and has no end
    // value to reach.
    auto tween = std::make_unique<PunchTween>(
        TweenTarget(transform), [target] { return target->LocalScale(); },
        [target](Vector3 value) { target->SetLocalScale(value); }, punch, duration, vibrato, elasticity);
    // Even swings unless the starter asks for an easing.
    tween->ease = Ease::Linear;
    return Add(std::move(tween));
}

TweenHandle Tweens::Move(Transform& transform, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        transform, [](Transform& t) { return t.Position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); }, to, duration);
}

TweenHandle Tweens::LocalMove(Transform& transform, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        transform, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, to, duration);
}

TweenHandle Tweens::MoveX(Transform& transform, float to, float duration) {
    return OnAxis(transform, true, 0, to, duration);
}
// Axis numbers follow the vector's components: 0 is x, 1 is y and 2 is z.
TweenHandle Tweens::MoveY(Transform& transform, float to, float duration) {
    return OnAxis(transform, true, 1, to, duration);
}
TweenHandle Tweens::MoveZ(Transform& transform, float to, float duration) {
    return OnAxis(transform, true, 2, to, duration);
}
TweenHandle Tweens::LocalMoveX(Transform& transform, float to, float duration) {
    return OnAxis(transform, false, 0, to, duration);
}
TweenHandle Tweens::LocalMoveY(Transform& transform, float to, float duration) {
    return OnAxis(transform, false, 1, to, duration);
}
TweenHandle Tweens::LocalMoveZ(Transform& transform, float to, float duration) {
    return OnAxis(transform, false, 2, to, duration);
}

// To has no Quaternion overload, so the tween is built here. The angles become a quaternion at
// once, which drops whole turns: 450 degrees about one axis is the same goal as 90.
TweenHandle Tweens::LocalRotate(Transform& transform, Vector3 euler, float duration) {
    Transform* target = &transform;
    return Add(std::make_unique<ValueTween<Quaternion>>(
        TweenTarget(transform), [target] { return target->LocalRotation(); },
        [target](Quaternion value) { target->SetLocalRotation(value); }, Quaternion::Euler(euler), duration));
}

TweenHandle Tweens::Rotate(Transform& transform, Vector3 euler, float duration) {
    Transform* target = &transform;
    return Add(std::make_unique<ValueTween<Quaternion>>(
        TweenTarget(transform), [target] { return target->Rotation(); },
        [target](Quaternion value) { target->SetRotation(value); }, Quaternion::Euler(euler), duration));
}

}  // namespace Engine
