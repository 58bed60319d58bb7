#pragma once

#include "platform/core/Component.h"

namespace MainProject::WeaponPart {

/// A scene volume that hurts whatever with health enters its trigger, once per entering collider.
class TriggerDamageZone : public Engine::Component {
public:
    /// Health points taken from each collider that enters, >= 0.
    int Damage() const { return damage; }
    void SetDamage(int value) { damage = value; }

    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("damage", damage);
    }

private:
    int damage = 0;  // health points per entering collider, >= 0
};

}  // namespace MainProject::WeaponPart
