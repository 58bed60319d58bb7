#include "platform/physics/contacts/ContactTracker.h"

#include <algorithm>
#include <cstddef>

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

ContactTracker::Key ContactTracker::KeyOf(const Collider& a, const Collider& b) {
    const uint64_t idA = IdOf(a);
    const uint64_t idB = IdOf(b);
    return idA < idB ? Key{idA, idB} : Key{idB, idA};
}

uint8_t ContactTracker::ListeningOn(const Collider& collider) {
    uint8_t listening = collider.GetObject().ContactHooks();
    if (const Rigidbody* body = collider.state->body) {
        listening |= body->GetObject().ContactHooks();
    }
    return listening;
}

uint8_t ContactTracker::HookOf(const Notice& notice) {
    switch (notice.phase) {
        case Phase::Enter:
            return notice.trigger ? CONTACT_HOOK_TRIGGER_ENTER : CONTACT_HOOK_COLLISION_ENTER;
        case Phase::Stay:
            return notice.trigger ? CONTACT_HOOK_TRIGGER_STAY : CONTACT_HOOK_COLLISION_STAY;
        case Phase::Exit:
            break;
    }
    return notice.trigger ? CONTACT_HOOK_TRIGGER_EXIT : CONTACT_HOOK_COLLISION_EXIT;
}

void ContactTracker::AddContact(Collider& a, Collider& b, bool trigger, Vector3 point, Vector3 normal,
                                float separation, Vector3 velocityA, Vector3 velocityB) {
    const Key key = KeyOf(a, b);
    // A pair met for the first time is filled in by the dispatch (its `step` is still 0).
    Pair& pair = pairs.try_emplace(key).first->second;
    // The touch is this step's as soon as the pair has one stamped with the coming step.
    if (pair.touchStep != step + 1) {
        pair.touchStep = step + 1;
        pair.touch = static_cast<int>(touches.size());
        touches.push_back(Touch{key, &pair, &a, &b, trigger, velocityA, velocityB});
    }
    Touch& touch = touches[static_cast<size_t>(pair.touch)];
    if (touch.a != &a) {
        normal = -normal;
    }
    const int index = static_cast<int>(points.size());
    points.push_back(StoredPoint{ContactPoint{point, normal, separation, touch.a, touch.b}});
    if (touch.lastPoint >= 0) {
        points[static_cast<size_t>(touch.lastPoint)].next = index;
    } else {
        touch.firstPoint = index;
    }
    touch.lastPoint = index;
}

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

template <class Pick>
void ContactTracker::CollectEnded(Pick pick) {
    ended.clear();
    for (const auto& [key, pair] : pairs) {
        if (pick(key, pair)) {
            ended.push_back(key);
        }
    }
    // The hash map's order is its own: exits go out in id order.
    std::sort(ended.begin(), ended.end());
}

void ContactTracker::Dispatch() {
    ++step;
    queue.clear();
    queue.insert(queue.end(), pendingExits.begin(), pendingExits.end());
    pendingExits.clear();

    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch& touch = touches[i];
        Pair& pair = *touch.pair;
        Phase phase = Phase::Stay;
        if (pair.step != 0 && pair.trigger != touch.trigger) {
            QueueExits(touch.key, pair, 0, queue);
            pair.step = 0;
        }
        if (pair.step == 0) {
            pair.a = touch.a;
            pair.b = touch.b;
            pair.trigger = touch.trigger;
            pair.enteredA = false;
            pair.enteredB = false;
            phase = Phase::Enter;
        }
        pair.step = step;
        const int index = static_cast<int>(i);
        const uint8_t stay = touch.trigger ? CONTACT_HOOK_TRIGGER_STAY : CONTACT_HOOK_COLLISION_STAY;
        const bool stays = phase == Phase::Stay;
        queue.push_back(Notice{touch.key, phase, touch.trigger, touch.a, touch.b, index,
                               !stays || (ListeningOn(*touch.a) & stay) != 0});
        queue.push_back(Notice{touch.key, phase, touch.trigger, touch.b, touch.a, index,
                               !stays || (ListeningOn(*touch.b) & stay) != 0});
    }
    const uint64_t now = step;
    CollectEnded([now](const Key&, const Pair& pair) { return pair.step != now; });
    for (const Key& key : ended) {
        const auto found = pairs.find(key);
        QueueExits(key, found->second, 0, queue);
        pairs.erase(found);
    }

    // Until a handler runs, every object has the components it had when the queue was made: a stay that
    // nobody heard then needs no delivery (which would resolve both sides only to drop it).
    handlersRan = false;
    for (const Notice& notice : queue) {
        if (notice.heardWhenQueued || handlersRan) {
            Deliver(notice);
        }
    }
    touches.clear();
    points.clear();
}

void ContactTracker::Deliver(const Notice& notice) {
    Collider* self = notice.self.Get();
    Collider* other = notice.other.Get();
    if (self == nullptr || other == nullptr || !IsLive(*self)) {
        return;
    }
    const uint8_t hook = HookOf(notice);
    const uint8_t listening = ListeningOn(*self);
    // A stay nobody hears needs no look-up; an enter still marks its side as entered, for the exit.
    if ((listening & hook) == 0 && notice.phase == Phase::Stay) {
        return;
    }
    if (notice.phase != Phase::Exit) {
        // A handler earlier in this dispatch may have switched either side off: then the pair is gone.
        auto found = pairs.find(notice.key);
        if (found == pairs.end() || found->second.step != step || !IsLive(*other)) {
            return;
        }
        if (notice.phase == Phase::Enter) {
            (found->second.a.Get() == self ? found->second.enteredA : found->second.enteredB) = true;
        }
    }

    if ((listening & hook) == 0) {
        return;
    }
    if (notice.trigger) {
        switch (notice.phase) {
            case Phase::Enter:
                Notify(*self, hook, [other](Component& c) { c.OnTriggerEnter(*other); });
                break;
            case Phase::Stay:
                Notify(*self, hook, [other](Component& c) { c.OnTriggerStay(*other); });
                break;
            case Phase::Exit:
                Notify(*self, hook, [other](Component& c) { c.OnTriggerExit(*other); });
                break;
        }
        return;
    }
    if (notice.phase == Phase::Exit) {
        // Exits may arrive inside another notification's handler, so they carry their own (pointless)
        // record.
        Collision exit;
        FillRecord(notice, *self, *other, exit);
        Notify(*self, hook, [&exit](Component& c) { c.OnCollisionExit(exit); });
        return;
    }
    FillRecord(notice, *self, *other, record);
    if (notice.phase == Phase::Enter) {
        Notify(*self, hook, [this](Component& c) { c.OnCollisionEnter(record); });
    } else {
        Notify(*self, hook, [this](Component& c) { c.OnCollisionStay(record); });
    }
}

void ContactTracker::FillRecord(const Notice& notice, Collider& self, Collider& other, Collision& out) const {
    out.Collider = &other;
    out.Rigidbody = other.state->body;
    out.RelativeVelocity = Vector3::Zero();
    out.Contacts.clear();
    if (notice.touch < 0) {
        return;
    }
    const Touch& touch = touches[static_cast<size_t>(notice.touch)];
    const bool seenFromA = touch.a == &self;
    out.RelativeVelocity = seenFromA ? touch.velocityB - touch.velocityA : touch.velocityA - touch.velocityB;
    for (int at = touch.firstPoint; at >= 0; at = points[static_cast<size_t>(at)].next) {
        ContactPoint point = points[static_cast<size_t>(at)].point;
        if (!seenFromA) {
            point.Normal = -point.Normal;
            std::swap(point.ThisCollider, point.OtherCollider);
        }
        out.Contacts.push_back(point);
    }
}

template <class Call>
void ContactTracker::Notify(Collider& self, uint8_t hook, const Call& call) {
    SceneObject* targets[2] = {&self.GetObject(), nullptr};
    if (const Rigidbody* body = self.state->body; body != nullptr && &body->GetObject() != targets[0]) {
        targets[1] = &body->GetObject();
    }
    if (notifyDepth == receiverLists.size()) {
        receiverLists.emplace_back();
    }
    std::vector<Ref<Component>>& receivers = receiverLists[notifyDepth];
    ++notifyDepth;
    for (SceneObject* target : targets) {
        if (target == nullptr || !target->IsActiveInHierarchy() || (target->ContactHooks() & hook) == 0) {
            continue;
        }
        const Ref<SceneObject> object(target);
        receivers.clear();
        for (const auto& component : target->Components()) {
            if ((component->ContactHooks() & hook) != 0) {
                receivers.emplace_back(component.get());
            }
        }
        for (const Ref<Component>& receiver : receivers) {
            // A handler may switch the object off or destroy it: the rest of its components hear nothing.
            if (!object || !object->IsActiveInHierarchy()) {
                break;
            }
            Component* component = receiver.Get();
            if (component != nullptr && !component->IsDestroyed()) {
                handlersRan = true;
                call(*component);
            }
        }
    }
    --notifyDepth;
}

void ContactTracker::Forget(const Collider& collider, Leave how) {
    const uint64_t id = IdOf(collider);
    CollectEnded([id](const Key& key, const Pair&) { return key.first == id || key.second == id; });
    if (ended.empty()) {
        return;
    }
    if (how == Leave::NotifyAtNextStep) {
        for (const Key& key : ended) {
            const auto found = pairs.find(key);
            QueueExits(key, found->second, 0, pendingExits);
            pairs.erase(found);
        }
        return;
    }
    // The exits go to the end of a buffer kept across calls and leave it once delivered. A handler may
    // switch off another shape, whose own exits are stacked above these and gone before we go on.
    const size_t first = forgetExits.size();
    for (const Key& key : ended) {
        const auto found = pairs.find(key);
        if (how != Leave::Silently) {
            QueueExits(key, found->second, id, forgetExits);
        }
        pairs.erase(found);
    }
    const size_t last = forgetExits.size();
    // A handler may also clear the tracker: then nothing of ours is left to deliver.
    for (size_t i = first; i < last && i < forgetExits.size(); ++i) {
        // A copy: a nested call may grow the buffer and move its contents.
        const Notice exit = forgetExits[i];
        Deliver(exit);
    }
    if (forgetExits.size() > first) {
        forgetExits.erase(forgetExits.begin() + static_cast<std::ptrdiff_t>(first), forgetExits.end());
    }
}

void ContactTracker::ForgetSilentlyIf(const std::function<bool(const Collider&, const Collider&)>& ended) {
    std::erase_if(pairs, [&ended](const auto& entry) {
        const Collider* a = entry.second.a.Get();
        const Collider* b = entry.second.b.Get();
        return a != nullptr && b != nullptr && ended(*a, *b);
    });
}

void ContactTracker::Clear() {
    pairs.clear();
    touches.clear();
    points.clear();
    queue.clear();
    pendingExits.clear();
    forgetExits.clear();
}

}  // namespace Engine
