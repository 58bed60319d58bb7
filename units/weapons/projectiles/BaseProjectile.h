#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {
class IInGameObject;
class ITeam;
}  // namespace MainProject

namespace MainProject::UnitPart {
class IHealth;
}

namespace MainProject::WeaponPart {

class BaseProjectileConfig;
class IWeaponController;

/// A projectile on a pooled template. It remembers who shot it, so its damage names the shooter
/// and never hurts the shooter's own health. Taken again from the pool, it starts over with `Initialize`.
class BaseProjectile : public Engine::Component {
public:
    Engine::Vector3 TargetPosition;  ///< world point the shot was aimed at, units
    Engine::Vector3 SpawnPosition;   ///< world point the projectile started from, units

    /// Takes the shooter and the aim, then lets the kind read its settings from `config`.
    void Initialize(IWeaponController& owner, Engine::Vector3 targetPosition,
                    const BaseProjectileConfig* config);

    template <class V>
    void VisitFields(V&) {}

protected:
    virtual void InitializeImplementation(const BaseProjectileConfig* config) = 0;

    /// The shooter as an in-game object; its current handle is the origin of the damage.
    IInGameObject* Owner() const { return owner.Get(); }
    UnitPart::IHealth* SelfHealth() const { return selfHealth.Get(); }
    ITeam* SelfTeam() const { return selfTeam.Get(); }

private:
    Engine::Ref<IInGameObject> owner;
    Engine::Ref<UnitPart::IHealth> selfHealth;
    Engine::Ref<ITeam> selfTeam;
};

}  // namespace MainProject::WeaponPart
