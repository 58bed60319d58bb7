#pragma once

#include <optional>

#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"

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

class IWeaponController;

/// What the melee box and the sphere hit share: who may be hit, what a resource node lets a tool do,
/// and how every hit ends once its damage is known.
struct WeaponHitRules {
    /// The module settings that the end of a hit reads.
    struct HitEffects {
        const Engine::Template* HitParticle =
            nullptr;  ///< shown at the point on targets that show hit effects; may be null
        const OffsetShakeConfig* ShakeConfig =
            nullptr;           ///< the camera shake of the player's hits; may be null
        float Force = 0;       ///< push strength, in the force mode's unit
        float DeathForce = 0;  ///< push strength of a killing blow, used when above `Force`
        Engine::ForceMode ForceMode = Engine::ForceMode::Force;
    };

    /// The collider's own health when it may be hit: present, not the owner's, and not an ally of the
    /// owner's team unless `hitAllies`.
    static UnitPart::IHealth* HittableHealth(const Engine::Collider& collider,
                                             const UnitPart::IHealth* selfHealth, const ITeam* selfTeam,
                                             bool hitAllies);

    /// The damage a blow deals to `target` once resource nodes have had their say: 0 for a tool that
    /// does not mine the node's currency, or one below the node's level (which also shows the level
    /// wanted and shakes the node). Empty when the target is to be left alone altogether: a sphere
    /// hit (`nodesOnlyForMiningTools`) of a weapon that is no mining tool.
    static std::optional<float> MiningDamage(const IWeaponController& owner, const UnitPart::IHealth& target,
                                             float damage, bool nodesOnlyForMiningTools);

    /// The custom hit particle, the push (`pushDirection` × `Force`, or × `DeathForce` for a stronger
    /// killing blow) and the damage request in the owner's name.
    static void DealDamage(const IWeaponController& owner, UnitPart::IHealth& target, float damage,
                           Engine::Vector3 pushDirection, Engine::Vector3 point, const HitEffects& effects);
    /// The hit particle and, for the player's own hits, the camera shake at the target.
    static void ShowHit(const IWeaponController& owner, const UnitPart::IHealth& target,
                        Engine::Vector3 point, const HitEffects& effects);

    /// The owner is the unit the player controls now.
    static bool IsPlayer(const IWeaponController& owner);
};

}  // namespace MainProject::WeaponPart
