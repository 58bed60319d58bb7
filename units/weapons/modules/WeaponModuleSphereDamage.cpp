/*
 * Finds the colliders in a ball placed relative to the owner when the DoDamage stage comes, and
 * strikes those that the shared hit rules let through. Those rules also work out, deal and show
 * the damage; this code chooses the hit point and raises the hit event last. The collider buffer
 * is a member reused from blow to blow.
 */
#include "units/weapons/modules/WeaponModuleSphereDamage.h"

#include "frame/ids/ITeam.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "units/health/IHealth.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/modules/WeaponHitRules.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

WeaponModuleSphereDamage::WeaponModuleSphereDamage(IWeaponController& owner, IWeapon& weapon,
                                                   const Data& settings)
    : WeaponModuleBase(owner, weapon),
      data(settings),
      selfHealth(owner.sceneObject().GetComponent<UnitPart::IHealth>()),
      team(owner.sceneObject().GetComponent<ITeam>()),
      weaponConfig(weapon.WeaponConfig()) {}

void WeaponModuleSphereDamage::DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>&) {
    if (stage == WeaponEvent::DoDamage) {
        DoDamage();
    }
}

void WeaponModuleSphereDamage::DoDamage() {
    const IWeaponController& owner = WeaponController();
    const IWeapon* active = owner.ActiveWeapon();
    // The module strikes only while the active weapon has its own config. Configs are compared,
    // not weapons, so another weapon with the same config passes too.
    if (active == nullptr || active->WeaponConfig() != weaponConfig) {
        return;
    }
    const Engine::Transform& ownerTransform = owner.transform();
    const Engine::Vector3 origin = ownerTransform.Position();
    const Engine::Vector3 forward = ownerTransform.Forward();
    // The forward offset turns with the owner, while the up offset follows the world's up. An
    // owner at (0, 0, 0) facing (0, 0, 1) with offsets 1 and 0.5 gets the centre (0, 0.5, 1).
    const Engine::Vector3 center =
        origin + forward * data.forwardOffset + Engine::Vector3::Up() * data.upOffset;
    const int found =
        Engine::Physics::OverlapSphere(center, data.baseRange, overlapColliders.data(), OVERLAP_CAPACITY,
                                       data.layerMask, Engine::QueryTriggerInteraction::Ignore);

    const WeaponHitRules::HitEffects effects{data.HitParticle, data.ShakeConfig, data.Force, data.DeathForce,
                                             data.ForceMode};
    for (int i = 0; i < found; ++i) {
        Engine::Collider* collider = overlapColliders[static_cast<size_t>(i)];
        // Emptied before the checks, so a skipped collider leaves no pointer behind for the next
        // blow.
        overlapColliders[static_cast<size_t>(i)] = nullptr;
        // An earlier hit of this blow may have sent the collider's owner back to the pool.
        if (collider == nullptr || !collider->IsActiveAndEnabled()) {
            continue;
        }
        UnitPart::IHealth* health =
            WeaponHitRules::HittableHealth(*collider, selfHealth.Get(), team, data.FriendlyFire);
        if (health == nullptr) {
            continue;
        }
        // With the owner at (0, 0, 0) and the collider at (3, 0, 0), the point is (3, 0, 0) - (1,
        // 0, 0) + (0, 1, 0) = (2, 1, 0).
        const Engine::Vector3 position = collider->GetTransform().Position();
        // A third of the way back toward the owner, one unit up.
        const Engine::Vector3 point = position - (position - origin) / 3.0f + Engine::Vector3::Up();
        const std::optional<float> damage = WeaponHitRules::MiningDamage(owner, *health, data.Damage, true);
        // No value means no hit at all: neither damage nor effects nor event.
        if (!damage.has_value()) {
            continue;
        }
        WeaponHitRules::DealDamage(owner, *health, *damage, forward, point, effects);
        WeaponHitRules::ShowHit(owner, *health, point, effects);
        onDoDamage.Raise(&health->sceneObject(), point);
    }
}

}  // namespace MainProject::WeaponPart
