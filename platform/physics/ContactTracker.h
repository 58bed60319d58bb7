#pragma once

// Engine-internal: which shape pairs touch from one physics step to the next, and the enter, stay and
// exit notifications that follow from it.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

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
    using Key = std::pair<uint64_t, uint64_t>;
    enum class Phase { Enter, Stay, Exit };

    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        bool enteredA = false;  ///< a's side has been told of the enter
        bool enteredB = false;
        uint64_t step = 0;  ///< the last step that saw the pair touch
    };
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> points;  ///< seen from a
        Vector3 velocityA;
        Vector3 velocityB;
    };
    struct Notice {
        Key key;
        Phase phase = Phase::Enter;
        bool trigger = false;
        Ref<Collider> self;  ///< the side told
        Ref<Collider> other;
        int touch = -1;  ///< this step's touch, none for an exit
    };

    static bool IsLive(const Collider& collider);
    static uint64_t IdOf(const Collider& collider);
    static Key KeyOf(const Collider& a, const Collider& b);
    static void QueueExits(const Key& key, const Pair& pair, uint64_t leaving, std::vector<Notice>& out);
    void Deliver(const Notice& notice);
    Collision RecordFor(const Notice& notice, Collider& self, Collider& other) const;
    static void Notify(Collider& self, const std::function<void(Component&)>& call);

    std::map<Key, Pair> pairs;
    std::vector<Touch> touches;
    std::map<Key, size_t> touchIndex;
    std::vector<Notice> pendingExits;
    uint64_t step = 0;
};

}  // namespace Engine
