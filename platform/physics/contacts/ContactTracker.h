#pragma once

// Engine-internal: which shape pairs touch from one physics step to the next, and the enter, stay and
// exit notifications that follow from it.
//
// Every touching pair is tracked, whoever listens, so a component added mid-contact hears stays and the
// exit, never a fresh enter. Only the delivery (receiver list, contact record, calls) is skipped for
// hooks no component on the two objects overrides. Buffers live across steps: a steady scene allocates
// nothing here.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory_resource>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/contacts/Collision.h"

namespace Engine {

class Collider;
class Component;

class ContactTracker {
public:
    /// How the other side learns that a shape's pairs ended.
    enum class Leave {
        NotifyNow,  ///< the shape was switched off or destroyed: exits go out at once, to the other side
        NotifyAtNextStep,  ///< the shape changed kind (trigger or solid): exits to both sides with the next
                           ///< step
        Silently,          ///< nobody is told
    };

    /// One touching point found by this step's simulation; `normal` points from b towards a.
    void AddContact(Collider& a, Collider& b, bool trigger, Vector3 point, Vector3 normal, float separation,
                    Vector3 velocityA, Vector3 velocityB);
    /// Compares this step's touches with the previous step's and delivers enter, stay and exit.
    void Dispatch();
    /// Ends every pair of a shape that leaves.
    void Forget(const Collider& collider, Leave how);
    /// Ends the pairs `ended` picks, telling nobody (they are being ignored from now on).
    void ForgetSilentlyIf(const std::function<bool(const Collider&, const Collider&)>& ended);
    void Clear();

private:
    /// The two shapes' handle ids, lower first: the same pair every step, whatever the addresses.
    using Key = std::pair<uint64_t, uint64_t>;
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return std::hash<uint64_t>()(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };
    enum class Phase { Enter, Stay, Exit };

    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        bool enteredA = false;  ///< a's side has been told of the enter
        bool enteredB = false;
        uint64_t step = 0;       ///< the last step that saw the pair touch; 0 for one found this step
        uint64_t touchStep = 0;  ///< the step `touch` belongs to
        int touch = -1;          ///< index of this step's touch
    };
    struct Touch {
        Key key;
        Pair* pair = nullptr;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        Vector3 velocityA;
        Vector3 velocityB;
        int firstPoint = -1;  ///< the touch's points, seen from a, chained through `points`
        int lastPoint = -1;
    };
    struct StoredPoint {
        ContactPoint point;
        int next = -1;
    };
    struct Notice {
        Key key;
        Phase phase = Phase::Enter;
        bool trigger = false;
        Ref<Collider> self;  ///< the side told
        Ref<Collider> other;
        int touch = -1;               ///< this step's touch, none for an exit
        bool heardWhenQueued = true;  ///< false for a stay no component of `self` listened to then
    };

    static bool IsLive(const Collider& collider);
    static uint64_t IdOf(const Collider& collider);
    static Key KeyOf(const Collider& a, const Collider& b);
    static uint8_t HookOf(const Notice& notice);
    /// The contact hooks overridden on the shape's object and on its body's object.
    static uint8_t ListeningOn(const Collider& collider);
    static void QueueExits(const Key& key, const Pair& pair, uint64_t leaving, std::vector<Notice>& out);
    /// The keys of the pairs `pick` chooses, into `ended`, in id order.
    template <class Pick>
    void CollectEnded(Pick pick);
    void Deliver(const Notice& notice);
    void FillRecord(const Notice& notice, Collider& self, Collider& other, Collision& out) const;
    /// Calls `call` on the components of the shape's object and of its body's object that override `hook`.
    template <class Call>
    void Notify(Collider& self, uint8_t hook, const Call& call);

    // Pairs come and go as things bump into each other; their nodes are recycled rather than freed.
    std::pmr::unsynchronized_pool_resource pairMemory;
    std::pmr::unordered_map<Key, Pair, KeyHash> pairs{&pairMemory};
    std::vector<Touch> touches;  ///< this step's
    std::vector<StoredPoint> points;
    std::vector<Notice> queue;
    std::vector<Notice> pendingExits;
    std::vector<Notice> forgetExits;  ///< exits of shapes leaving now, nested calls stacked at the end
    std::vector<Key> ended;
    Collision record;  ///< the enter or stay record being delivered
    /// One receiver list per nesting level: an exit handler may switch off another shape, whose exits
    /// are delivered inside it.
    std::deque<std::vector<Ref<Component>>> receiverLists;
    size_t notifyDepth = 0;
    uint64_t step = 0;
    bool handlersRan = false;  ///< a component heard something since this step's queue was made
};

}  // namespace Engine
