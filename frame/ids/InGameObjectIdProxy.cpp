#include "frame/ids/InGameObjectIdProxy.h"

#include "frame/ids/IInGameObject.h"

namespace MainProject {

struct InGameObjectIdProxy::Relay {
    ChangeAliveEvent OnChangeAlive;
};

InGameObjectIdProxy::InGameObjectIdProxy(IInGameObject& object)
    : ProxyById<IInGameObject>(object), relay(std::make_shared<Relay>()) {
    // The subscription keeps the relay alive while the object lives, so listeners of the handle hear
    // the death even when nobody keeps a copy of the handle itself.
    const InGameObjectIdProxy self = *this;
    object.OnChangeAlive().Subscribe(relay.get(), [self](const InGameObjectIdProxy&, bool alive) {
        if (!alive) {
            if (IInGameObject* held = self.HeldObject()) {
                held->OnChangeAlive().Unsubscribe(self.relay.get());
            }
        }
        if (self.relay->OnChangeAlive.HasSubscribers()) {
            self.relay->OnChangeAlive.Raise(self, alive);
        }
        if (!alive) {
            // Nothing can be relayed any more; dropping the listeners breaks cycles through handles they
            // hold.
            self.relay->OnChangeAlive.Clear();
        }
    });
}

bool InGameObjectIdProxy::IsAlive() const {
    const IInGameObject* object = Value();
    return object != nullptr && object->IsAlive();
}

ChangeAliveEvent& InGameObjectIdProxy::OnChangeAlive() const {
    if (relay) {
        return relay->OnChangeAlive;
    }
    static ChangeAliveEvent neverRaised;
    neverRaised.Clear();
    return neverRaised;
}

bool InGameObjectIdProxy::Equals(const InGameObjectIdProxy& other) const {
    return !other.IsNull() && other.id == id;
}

bool InGameObjectIdProxy::Equals(const IInGameObject* other) const {
    return other != nullptr && other->ProxyId() == id;
}

bool InGameObjectIdProxy::operator==(const InGameObjectIdProxy& other) const {
    if (IsNull() || other.IsNull()) {
        return IsNull() && other.IsNull();
    }
    return other.id == id;
}

}  // namespace MainProject
