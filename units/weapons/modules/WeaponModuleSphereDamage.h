#pragma once

#include <array>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/layers/LayerMask.h"
#include "units/weapons/IDamageModule.h"
#include "units/weapons/WeaponModuleBase.h"

namespace Engine {
class Collider;
class Template;
}  // namespace Engine

namespace MainProject {
class ITeam;
class OffsetShakeConfig;
}  // namespace MainProject

namespace MainProject::UnitPart {
class IHealth;
}

namespace MainProject::WeaponPart {

class WeaponConfig;

/// The blow of bare hands and melee zones: at the moment of the blow, everything that may be hit in
/// a ball in front of the owner is hit once per collider.
class WeaponModuleSphereDamage : public WeaponModuleBase, public IDamageModule {
public:
    /// At most this many colliders are hit by one blow; the rest are left out.
    static constexpr int OVERLAP_CAPACITY = 16;

    /// Field `SphereDamage` of a hands or melee-zone weapon asset.
    struct Data {
        Engine::LayerMask layerMask{Engine::Physics::ALL_LAYERS};  ///< layers the ball finds
        float Damage = 10;                                         ///< health points per collider hit, >= 0
        const Engine::Template* HitParticle =
            nullptr;  ///< at the hit point on targets that show effects; may be null
        const OffsetShakeConfig* ShakeConfig = nullptr;  ///< camera shake of the player's hits; may be null
        float baseRange = 2;                             ///< ball radius, units, >= 0
        bool FriendlyFire = false;                       ///< allies are hit too
        float forwardOffset = 0;                         ///< ball centre ahead of the owner, units
        float upOffset = 0;                              ///< ball centre above the owner, units
        float Force = 0;       ///< push strength along the owner's forward, in the force mode's unit
        float DeathForce = 0;  ///< push strength of a killing blow, used when above `Force`
        Engine::ForceMode ForceMode = Engine::ForceMode::Force;  ///< by number: 0, 1, 2, 5

        template <class V>
        void VisitFields(V& visit) {
            visit("layerMask", layerMask);
            visit("Damage", Damage);
            visit("HitParticle", HitParticle);
            visit("ShakeConfig", ShakeConfig);
            visit("baseRange", baseRange);
            visit("FriendlyFire", FriendlyFire);
            visit("forwardOffset", forwardOffset);
            visit("upOffset", upOffset);
            visit("Force", Force);
            visit("DeathForce", DeathForce);
            visit("ForceMode", ForceMode);
        }
    };

    WeaponModuleSphereDamage(IWeaponController& owner, IWeapon& weapon, const Data& settings);

    DoDamageEvent& OnDoDamage() override { return onDoDamage; }

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;

private:
    void DoDamage();

    DoDamageEvent onDoDamage;
    Data data;
    Engine::Ref<UnitPart::IHealth> selfHealth;
    ITeam* team = nullptr;  // a component of the owner, which outlives its weapons
    std::array<Engine::Collider*, OVERLAP_CAPACITY> overlapColliders{};
    const WeaponPart::WeaponConfig* weaponConfig = nullptr;
};

}  // namespace MainProject::WeaponPart
