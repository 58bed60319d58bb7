/*
 * Turns the contact points of one physics step into enter, stay and exit calls on components.
 * Points are first gathered per pair of shapes; the dispatch then compares these touches with the
 * remembered pairs, queues notices for both sides and delivers them. Notices refer to touches by
 * index, so the touches are cleared only after delivery. Handlers may switch off or destroy
 * objects meanwhile, which is why each notice is checked again just before it goes out.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/ColliderState.h"

namespace Engine {

bool ContactTracker::IsLive(const Collider& collider) {
    return collider.state->registered;
}

uint64_t ContactTracker::IdOf(const Collider& collider) {
    const ObjectHandle handle = collider.Handle();
    return handle.Packed();
}

// The smaller id goes first: ids 7 and 3 give {3, 7} in either order, so a pair has one entry
// however it is reported.
ContactTracker::Key ContactTracker::KeyOf(const Collider& a, const Collider& b) {
    const uint64_t idA = IdOf(a);
    const uint64_t idB = IdOf(b);
    return idA < idB ? Key{idA, idB} : Key{idB, idA};
}

void ContactTracker::AddContact(Collider& a, Collider& b, bool trigger, Vector3 point, Vector3 normal,
                                float separation, Vector3 velocityA, Vector3 velocityB) {
    const Key key = KeyOf(a, b);
    // The offered index is where a new touch would land; for a pair already seen this step it is
    // ignored and the existing index stands.
    auto [found, added] = touchIndex.try_emplace(key, touches.size());
    if (added) {
        touches.push_back(Touch{&a, &b, trigger, {}, velocityA, velocityB});
    }
    Touch& touch = touches[found->second];
    // The first contact fixes which shape is a. One reported the other way round has its normal
    // flipped, so that stored normals agree.
    if (touch.a != &a) {
        normal = -normal;
    }
    touch.points.push_back(ContactPoint{point, normal, separation, touch.a, touch.b});
}

// Only a side that was told of the enter gets an exit. The side whose id is `leaving` is passed
// over; callers give 0 to pass over nobody.
void ContactTracker::QueueExits(const Key& key, const Pair& pair, uint64_t leaving,
                                std::vector<Notice>& out) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (pair.enteredA && IdOf(*a) != leaving) {
        out.push_back(Notice{key, Phase::Exit, pair.trigger, a, b});
    }
    if (pair.enteredB && IdOf(*b) != leaving) {
        out.push_back(Notice{key, Phase::Exit, pair.trigger, b, a});
    }
}

void ContactTracker::Dispatch() {
    ++step;
    std::vector<Notice> queue;
    // Held-back exits go out first. The swap also empties the member, so exits that handlers
    // postpone during delivery wait for the next step.
    queue.swap(pendingExits);

    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch& touch = touches[i];
        const Key key = KeyOf(*touch.a, *touch.b);
        auto found = pairs.find(key);
        Phase phase = Phase::Stay;
        // A pair that changed between trigger and solid ends as the old kind and enters as the new
        // one within the same dispatch.
        if (found != pairs.end() && found->second.trigger != touch.trigger) {
            QueueExits(key, found->second, 0, queue);
            pairs.erase(found);
            found = pairs.end();
        }
        if (found == pairs.end()) {
            found = pairs.emplace(key, Pair{touch.a, touch.b, touch.trigger}).first;
            phase = Phase::Enter;
        }
        found->second.step = step;
        const int index = static_cast<int>(i);
        queue.push_back(Notice{key, phase, touch.trigger, touch.a, touch.b, index});
        queue.push_back(Notice{key, phase, touch.trigger, touch.b, touch.a, index});
    }
    // Pairs touched above carry the current step number. At step 8, a pair still marked 7 has come
    // apart and is dropped after its exits are queued.
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.step != step) {
            QueueExits(it->first, it->second, 0, queue);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }

    // Delivery waits until both loops are done, because a handler can lead back into `Forget`,
    // which erases from `pairs` and would break an iterator in use.
    for (const Notice& notice : queue) {
        Deliver(notice);
    }
    touches.clear();
    touchIndex.clear();
}

void ContactTracker::Deliver(const Notice& notice) {
    Collider* self = notice.self.Get();
    Collider* other = notice.other.Get();
    // An exit doesn't ask whether the other side is live, since its switching off may be the very
    // cause.
    if (self == nullptr || other == nullptr || !IsLive(*self)) {
        return;
    }
    if (notice.phase != Phase::Exit) {
        // A handler earlier in this dispatch may have switched either side off: then the pair is gone.
        auto found = pairs.find(notice.key);
        if (found == pairs.end() || found->second.step != step || !IsLive(*other)) {
            return;
        }
        // Marked before the handler runs, so that if the handler switches the other shape off,
        // this side still gets the matching exit.
        if (notice.phase == Phase::Enter) {
            (found->second.a.Get() == self ? found->second.enteredA : found->second.enteredB) = true;
        }
    }

    if (notice.trigger) {
        switch (notice.phase) {
            case Phase::Enter:
                Notify(*self, [other](Component& c) { c.OnTriggerEnter(*other); });
                break;
            case Phase::Stay:
                Notify(*self, [other](Component& c) { c.OnTriggerStay(*other); });
                break;
            case Phase::Exit:
                Notify(*self, [other](Component& c) { c.OnTriggerExit(*other); });
                break;
        }
        return;
    }
    const Collision collision = RecordFor(notice, *self, *other);
    switch (notice.phase) {
        case Phase::Enter:
            Notify(*self, [&collision](Component& c) { c.OnCollisionEnter(collision); });
            break;
        case Phase::Stay:
            Notify(*self, [&collision](Component& c) { c.OnCollisionStay(collision); });
            break;
        case Phase::Exit:
            Notify(*self, [&collision](Component& c) { c.OnCollisionExit(collision); });
            break;
    }
}

Collision ContactTracker::RecordFor(const Notice& notice, Collider& self, Collider& other) const {
    Collision collision;
    collision.Collider = &other;
    collision.Rigidbody = other.state->body;
    // An exit has no touch behind it, so its record names the other side but carries no contact
    // points.
    if (notice.touch < 0) {
        return collision;
    }
    const Touch& touch = touches[static_cast<size_t>(notice.touch)];
    const bool seenFromA = touch.a == &self;
    // The other side's velocity minus one's own: with a at 2 and b at 5 along x, a is told 3 and b
    // is told -3.
    collision.RelativeVelocity =
        seenFromA ? touch.velocityB - touch.velocityA : touch.velocityA - touch.velocityB;
    collision.Contacts = touch.points;
    if (!seenFromA) {
        for (ContactPoint& point : collision.Contacts) {
            point.Normal = -point.Normal;
            std::swap(point.ThisCollider, point.OtherCollider);
        }
    }
    return collision;
}

void ContactTracker::Notify(Collider& self, const std::function<void(Component&)>& call) {
    // The shape's own object hears first, then its body's object. When they are the same object it
    // is listed once, so its components aren't called twice.
    SceneObject* targets[2] = {&self.GetObject(), nullptr};
    if (const Rigidbody* body = self.state->body; body != nullptr && &body->GetObject() != targets[0]) {
        targets[1] = &body->GetObject();
    }
    for (SceneObject* target : targets) {
        if (target == nullptr || !target->IsActiveInHierarchy()) {
            continue;
        }
        const Ref<SceneObject> object(target);
        // The list is copied first, as a handler may add or remove components while it is being
        // walked.
        std::vector<Ref<Component>> receivers;
        for (const auto& component : target->Components()) {
            receivers.emplace_back(component.get());
        }
        for (const Ref<Component>& receiver : receivers) {
            // A handler may switch the object off or destroy it: the rest of its components hear nothing.
            if (!object || !object->IsActiveInHierarchy()) {
                break;
            }
            Component* component = receiver.Get();
            if (component != nullptr && !component->IsDestroyed()) {
                call(*component);
            }
        }
    }
}

void ContactTracker::Forget(const Collider& collider, Leave how) {
    const uint64_t id = IdOf(collider);
    std::vector<Notice> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        if (how != Leave::Silently) {
            // A shape switched off is left out of its own exits; one that only changed kind stays,
            // so both sides are told.
            QueueExits(it->first, it->second, how == Leave::NotifyNow ? id : 0, exits);
        }
        it = pairs.erase(it);
    }
    if (how == Leave::NotifyAtNextStep) {
        pendingExits.insert(pendingExits.end(), exits.begin(), exits.end());
        return;
    }
    // By now the shape's pairs are erased, so a handler that comes back here for the same shape
    // can't queue these exits again.
    for (const Notice& exit : exits) {
        Deliver(exit);
    }
}

void ContactTracker::ForgetSilentlyIf(const std::function<bool(const Collider&, const Collider&)>& ended) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        const Collider* a = it->second.a.Get();
        const Collider* b = it->second.b.Get();
        // Pairs with a destroyed side are left alone; the next dispatch drops them once they no
        // longer touch.
        if (a != nullptr && b != nullptr && ended(*a, *b)) {
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
}

// The step number runs on, which is harmless because no pair is left that carries an older one.
void ContactTracker::Clear() {
    pairs.clear();
    touches.clear();
    touchIndex.clear();
    pendingExits.clear();
}

}  // namespace Engine
