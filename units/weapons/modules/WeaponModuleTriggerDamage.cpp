/*
 * Builds a box trigger under an anchor of the unit and turns the targets it reports into hits.
 * StartAttack permits damage windows, StartDamage opens the trigger and StopDamage closes it. Both
 * the trigger's reports and the guaranteed hit at a window's end pass through HandleTargetEnter,
 * which applies the delay. The module owns the box and destroys it in Dispose.
 */
#include "units/weapons/modules/WeaponModuleTriggerDamage.h"

#include <string>

#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/ids/ITeam.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/health/IHealth.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/modules/WeaponHitRules.h"
#include "units/weapons/modules/WeaponHitTrigger.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {
namespace {

std::string WeaponName(const IWeapon& weapon) {
    const WeaponConfig* config = weapon.WeaponConfig();
    return config != nullptr ? config->Name() : std::string();
}

}  // namespace

WeaponModuleTriggerDamage::WeaponModuleTriggerDamage(IWeaponController& owner, IWeapon& weapon,
                                                     const Data& settings)
    : WeaponModuleBase(owner, weapon), data(settings), minDelayBetweenDamage(settings.DelayBetweenDamage) {
    Engine::SceneObject& ownerObject = owner.sceneObject();
    hierarchyTransformOwner = ownerObject.GetComponentInChildren<UnitPart::IHierarchyTransformOwner>(true);
    Engine::Transform* anchor = hierarchyTransformOwner != nullptr && data.TriggerParentConfig != nullptr
                                    ? hierarchyTransformOwner->GetHierarchyTransform(data.TriggerParentConfig)
                                    : nullptr;
    // A missing anchor is logged and the module lives on without a trigger: DoAttackStage then
    // ignores every stage, and Deactivate and Dispose have nothing to act on.
    if (anchor == nullptr) {
        Engine::Log::Error(NO_TRIGGER_ERROR + WeaponName(weapon));
        return;
    }
    Engine::SceneObject& box = Engine::SceneObject::Create(HIT_TRIGGER_NAME, anchor);
    // The box object sits at the anchor's origin; the offset goes into the collider's Center,
    // which is local to the box and so turns with TriggerLocalAngles.
    box.GetTransform().SetLocalPosition(Engine::Vector3());
    box.GetTransform().SetLocalEulerAngles(data.TriggerLocalAngles);
    Engine::BoxCollider& collider = box.AddComponent<Engine::BoxCollider>();
    collider.IsTrigger = true;
    collider.Center = data.TriggerCenter;
    collider.Size = data.TriggerSize;
    WeaponHitTrigger& trigger = box.AddComponent<WeaponHitTrigger>();
    trigger.Initialize(ownerObject.GetComponent<UnitPart::IHealth>(), ownerObject.GetComponent<ITeam>(),
                       data.IgnoreTeams);
    trigger.OnTargetEnter.Subscribe(this, &WeaponModuleTriggerDamage::HandleTargetEnter);
    hitTrigger = &trigger;
}

WeaponModuleTriggerDamage::~WeaponModuleTriggerDamage() {
    Dispose();
}

void WeaponModuleTriggerDamage::Dispose() {
    if (WeaponHitTrigger* trigger = hitTrigger.Get()) {
        // Unsubscribed before the destruction, so the trigger cannot call a module that is going
        // away. The reference is cleared below, which makes a second Dispose, such as the
        // destructor's, do nothing.
        trigger->OnTargetEnter.UnsubscribeAll(this);
        Engine::SceneObject::Destroy(trigger->GetObject());
    }
    hitTrigger = nullptr;
}

void WeaponModuleTriggerDamage::DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>&) {
    if (hitTrigger.Get() == nullptr) {
        return;
    }
    switch (stage) {
        case WeaponEvent::StartAttack:
            allowDamage = true;
            break;
        case WeaponEvent::StopAttack:
            // The owed target is forgotten with the attack, so a StopDamage that comes later
            // closes the trigger without a guaranteed hit.
            lastHealth = nullptr;
            allowDamage = false;
            break;
        case WeaponEvent::StartDamage:
            if (allowDamage) {
                StartDamage();
            }
            break;
        case WeaponEvent::StopDamage:
            // Not bound to allowDamage, so a window still open after StopAttack can be closed.
            StopDamage();
            break;
        default:
            break;
    }
}

void WeaponModuleTriggerDamage::Deactivate() {
    if (WeaponHitTrigger* trigger = hitTrigger.Get()) {
        trigger->Deactivate();
    }
}

// The caller has checked hitTrigger. With GaranteedDamage set, the current target's health is
// noted as owed a hit, which either the box delivers during the window or StopDamage at its end.
void WeaponModuleTriggerDamage::StartDamage() {
    hitTrigger->Activate();
    if (!data.GaranteedDamage) {
        return;
    }
    const std::optional<WeaponTargetData>& current = WeaponController().CurrentTarget();
    if (current.has_value() && !current->Target.IsNull()) {
        lastHealth = ISceneObjectExtensions::GetComponent<UnitPart::IHealth>(current->Target);
    }
}

void WeaponModuleTriggerDamage::StopDamage() {
    hitTrigger->Deactivate();
    if (UnitPart::IHealth* owed = lastHealth.Get()) {
        // Owed once: a hit held back by the delay is not owed again at a later window's end.
        lastHealth = nullptr;
        Engine::SceneObject& target = owed->sceneObject();
        // A target that went back to the pool during the window is gone, not owed.
        if (target.IsActiveInHierarchy()) {
            // The owed hit takes the same path as one from the box, so the delay can still hold it
            // back.
            HandleTargetEnter(&target, owed, target.GetTransform().Position() + Engine::Vector3::Up());
        }
    }
}

void WeaponModuleTriggerDamage::HandleTargetEnter(Engine::SceneObject* target, UnitPart::IHealth* health,
                                                  Engine::Vector3 point) {
    if (target == nullptr || health == nullptr) {
        return;
    }
    const float now = Engine::Time::GameTime();
    // Despite its name, lastDamageTime is when the same target may be hit again. With a delay of
    // 0.5 and a hit at 10.0 it is 10.5: that target is skipped at 10.3 and hit at 10.5. Another
    // target is hit at once, since only the latest one is remembered.
    if (lastTarget.Get() == target && now < lastDamageTime) {
        return;
    }
    lastTarget = target;
    lastDamageTime = now + minDelayBetweenDamage;

    const IWeaponController& owner = WeaponController();
    // Only x and z are used, as ForceY replaces the height. The vector is not normalized here, so
    // without PunchForward it grows with the horizontal distance from the hit point to the target.
    const Engine::Vector3 away =
        data.PunchForward ? owner.transform().Forward() : target->GetTransform().Position() - point;
    const std::optional<float> damage = WeaponHitRules::MiningDamage(owner, *health, data.Damage, false);

    const WeaponHitRules::HitEffects effects{data.HitParticle, data.ShakeConfig, data.Force, data.DeathForce,
                                             data.ForceMode};
    // No mining damage counts as a hit of 0 here, so the effects call and the event still follow,
    // unlike in the sphere blow, which skips such a target.
    WeaponHitRules::DealDamage(owner, *health, damage.value_or(0.0f),
                               Engine::Vector3(away.x, data.ForceY, away.z), point, effects);
    // This hit settles the debt, so StopDamage does not strike the same target again.
    if (lastHealth.Get() == health) {
        lastHealth = nullptr;
    }
    WeaponHitRules::ShowHit(owner, *health, point, effects);
    onDoDamage.Raise(target, point);
}

}  // namespace MainProject::WeaponPart
