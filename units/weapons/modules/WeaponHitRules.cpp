/*
 * Settles what a weapon hit does, in steps that a damage module can chain: reduce a collider to a
 * health that may be hit, adjust the damage for resource nodes, apply it with a push, then show
 * particles and shake. The functions keep no state of their own. They reach the particle pool,
 * inventory, panel and camera through InGameContext::Current and skip whatever is missing there.
 */
#include "units/weapons/modules/WeaponHitRules.h"

#include <algorithm>

#include "economy/mining/MiningObject.h"
#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "frame/ids/ITeam.h"
#include "frame/inventory/UserInventoryController.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/shakes/OffsetShakeConfig.h"
#include "levelscript/camera/ShakeableCamera.h"
#include "levelscript/hud/RequiredLevelPanel.h"
#include "levelscript/hud/UiInGame.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "units/control/UserUnitController.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/teams/TeamController.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {
namespace {

// Null when no weapon is active, which the mining rules treat as a weapon that mines nothing.
const WeaponConfig* ActiveWeaponConfig(const IWeaponController& owner) {
    const IWeapon* weapon = owner.ActiveWeapon();
    return weapon != nullptr ? weapon->WeaponConfig() : nullptr;
}

// Without an in-game object the result is a default proxy, so the damage request still goes out,
// only with no owner named.
InGameObjectIdProxy OwnerHandle(const IWeaponController& owner) {
    const IInGameObject* object = owner.InGameObject();
    return object != nullptr ? object->CurrentObjectProxy() : InGameObjectIdProxy();
}

Shared::ParticlesPool* LevelParticles() {
    return InGameContext::Current != nullptr ? InGameContext::Current->ParticlesPool : nullptr;
}

}  // namespace

UnitPart::IHealth* WeaponHitRules::HittableHealth(const Engine::Collider& collider,
                                                  const UnitPart::IHealth* selfHealth, const ITeam* selfTeam,
                                                  bool hitAllies) {
    const Engine::SceneObject& object = collider.GetObject();
    UnitPart::IHealth* health = object.GetComponent<UnitPart::IHealth>();
    if (health == nullptr || health == selfHealth) {
        return nullptr;
    }
    // With no team controller the ally test is skipped and allies can be hit even when `hitAllies`
    // is false. The target's team may be null here, since an object can have health without a
    // team.
    if (!hitAllies && Game::TeamController != nullptr &&
        Game::TeamController->IsAllies(selfTeam, object.GetComponent<ITeam>())) {
        return nullptr;
    }
    return health;
}

std::optional<float> WeaponHitRules::MiningDamage(const IWeaponController& owner,
                                                  const UnitPart::IHealth& target, float damage,
                                                  bool nodesOnlyForMiningTools) {
    MiningObject* node = target.sceneObject().GetComponent<MiningObject>();
    // Ordinary targets leave here with their damage unchanged, before the weapon is looked at.
    if (node == nullptr) {
        return damage;
    }
    const WeaponConfig* weapon = ActiveWeaponConfig(owner);
    // Nullopt and 0 differ for the caller: nullopt means no hit at all, while 0 is a hit that
    // takes no health.
    if (nodesOnlyForMiningTools && (weapon == nullptr || !weapon->UseOnMining)) {
        return std::nullopt;
    }
    // With no active weapon nothing matches, so the node takes 0.
    const bool minesIt =
        weapon != nullptr && std::ranges::find(weapon->MinedInfo.MinedSources, node->CurrencyType()) !=
                                 weapon->MinedInfo.MinedSources.end();
    if (!minesIt) {
        return 0.0f;
    }
    // The player's inventory decides, whoever swings the tool.
    const InGameContext* context = InGameContext::Current.get();
    const UserInventoryController* inventory = context != nullptr ? context->InventoryController() : nullptr;
    // The weapon cannot be null here, because `minesIt` required one. A missing inventory counts
    // as level 0. For example, level 2 against a required level of 3 goes on to the panel and the
    // shake and returns 0, while level 3 returns the full damage.
    const int level = inventory != nullptr ? inventory->GetLevelOfWeapon(weapon) : 0;
    if (level >= node->RequiredLevel()) {
        return damage;
    }
    if (context != nullptr && context->UiInGame != nullptr) {
        if (UiPart::RequiredLevelPanel* panel = context->UiInGame->RequiredLevelPanel()) {
            panel->ShowRequiredLevel(node->RequiredLevel(), &node->GetTransform());
        }
    }
    node->Shake();
    return 0.0f;
}

void WeaponHitRules::DealDamage(const IWeaponController& owner, UnitPart::IHealth& target, float damage,
                                Engine::Vector3 pushDirection, Engine::Vector3 point,
                                const HitEffects& effects) {
    // Must run before DoDamage below, which can lower the health: checked afterwards, a killing
    // blow would show no custom particle.
    if (damage > 0 && target.CustomParticles() != nullptr && target.CurrentHealth() > 0) {
        if (Shared::ParticlesPool* particles = LevelParticles()) {
            Engine::SceneObject* effect =
                particles->Pop(target.CustomParticles(), point, Engine::Quaternion::Identity(), true);
            if (effect != nullptr) {
                effect->GetTransform().SetLocalEulerAngles(target.CustomParticlesRotation());
            }
        }
    }
    // Also judged on the health before the blow. With health 30, damage 30, Force 5 and DeathForce
    // 12 the push strength is 12; with DeathForce 3 it stays 5. The direction is not normalized
    // here, so its length scales the push as well.
    const bool killing = damage >= target.CurrentHealth() && effects.DeathForce > effects.Force;
    const Engine::Vector3 push = pushDirection * (killing ? effects.DeathForce : effects.Force);
    UnitPart::HealthExtensions::DoDamage(&target, damage, OwnerHandle(owner),
                                         UnitPart::ForceContext(push, effects.ForceMode), point);
}

void WeaponHitRules::ShowHit(const IWeaponController& owner, const UnitPart::IHealth& target,
                             Engine::Vector3 point, const HitEffects& effects) {
    // The target's flag holds back the camera shake as well as the particle.
    if (!target.ShowEffectsOnHit()) {
        return;
    }
    if (effects.HitParticle != nullptr) {
        if (Shared::ParticlesPool* particles = LevelParticles()) {
            particles->Pop(effects.HitParticle, point, Engine::Quaternion::Identity(), true);
        }
    }
    if (effects.ShakeConfig != nullptr && IsPlayer(owner)) {
        // Current is not null here, because IsPlayer returns true only when there is a context.
        if (ShakeableCamera* camera = InGameContext::Current->ShakeableCamera) {
            camera->StartShake(effects.ShakeConfig, target.transform().Position());
        }
    }
}

bool WeaponHitRules::IsPlayer(const IWeaponController& owner) {
    const InGameContext* context = InGameContext::Current.get();
    if (context == nullptr || context->UserUnitController == nullptr) {
        return false;
    }
    // Looked up on each call, so the answer follows a change of unit; it is false while the player
    // has none. Scene objects are compared by address.
    const Engine::SceneObject* player = context->UserUnitController->Current().GetUnitSceneObject();
    return player != nullptr && player == &owner.sceneObject();
}

}  // namespace MainProject::WeaponPart
