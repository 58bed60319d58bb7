#include "frame/units/UnitIdProxy.h"

#include "frame/units/IUnit.h"

namespace MainProject::UnitPart {

struct UnitIdProxy::Relay {
    UnitDeadEvent OnDead;
    UnitChangeFlagEvent OnChangeAlive;
    UnitChangeCarEvent OnChangeCar;
    UnitChangeFlagEvent OnChangeIsAvailable;
};

UnitIdProxy::UnitIdProxy(IUnit& unit) : ProxyById<IUnit>(unit), relay(std::make_shared<Relay>()) {
    // The subscriptions keep the relay alive while the unit lives, so listeners of the handle hear the
    // unit even when nobody keeps a copy of the handle itself.
    const UnitIdProxy self = *this;
    const void* owner = relay.get();
    unit.OnChangeAlive().Subscribe(owner, [self, owner](const InGameObjectIdProxy&, bool alive) {
        if (!alive) {
            if (IUnit* held = self.HeldObject()) {
                held->OnChangeAlive().UnsubscribeAll(owner);
                held->OnDead().UnsubscribeAll(owner);
                held->OnChangeCar().UnsubscribeAll(owner);
                held->OnChangeIsAvailable().UnsubscribeAll(owner);
            }
        }
        self.relay->OnChangeAlive.Raise(self, alive);
        if (!alive) {
            // Nothing can be relayed any more; dropping the listeners breaks cycles through handles they
            // hold.
            self.relay->OnDead.Clear();
            self.relay->OnChangeAlive.Clear();
            self.relay->OnChangeCar.Clear();
            self.relay->OnChangeIsAvailable.Clear();
        }
    });
    unit.OnDead().Subscribe(owner, [self](const UnitIdProxy&, const InGameObjectIdProxy& killer) {
        self.relay->OnDead.Raise(self, killer);
    });
    unit.OnChangeCar().Subscribe(
        owner, [self](const UnitIdProxy&, CarObject* car) { self.relay->OnChangeCar.Raise(self, car); });
    unit.OnChangeIsAvailable().Subscribe(owner, [self](const UnitIdProxy&, bool value) {
        self.relay->OnChangeIsAvailable.Raise(self, value);
    });
}

bool UnitIdProxy::IsAvailable() const {
    const IUnit* unit = Value();
    return unit != nullptr && unit->IsAvailable();
}

namespace {

// Handed out by null handles; cleared on every hand-out so that nothing piles up in it.
template <class E>
E& NeverRaised() {
    static E event;
    event.Clear();
    return event;
}

}  // namespace

UnitDeadEvent& UnitIdProxy::OnDead() const {
    return relay ? relay->OnDead : NeverRaised<UnitDeadEvent>();
}

UnitChangeFlagEvent& UnitIdProxy::OnChangeAlive() const {
    return relay ? relay->OnChangeAlive : NeverRaised<UnitChangeFlagEvent>();
}

UnitChangeCarEvent& UnitIdProxy::OnChangeCar() const {
    return relay ? relay->OnChangeCar : NeverRaised<UnitChangeCarEvent>();
}

UnitChangeFlagEvent& UnitIdProxy::OnChangeIsAvailable() const {
    return relay ? relay->OnChangeIsAvailable : NeverRaised<UnitChangeFlagEvent>();
}

bool UnitIdProxy::Equals(const UnitIdProxy& other) const {
    return !other.IsNull() && other.id == id;
}

bool UnitIdProxy::Equals(const IUnit* other) const {
    return other != nullptr && other->ProxyId() == id;
}

bool UnitIdProxy::operator==(const UnitIdProxy& other) const {
    if (IsNull() || other.IsNull()) {
        return IsNull() && other.IsNull();
    }
    return other.id == id;
}

}  // namespace MainProject::UnitPart
