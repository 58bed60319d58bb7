#pragma once

#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "units/weapons/IDamageModule.h"
#include "units/weapons/WeaponModuleBase.h"

namespace Engine {
class SceneObject;
class Template;
}  // namespace Engine

namespace MainProject {
class OffsetShakeConfig;
}

namespace MainProject::UnitPart {
class HierarchyTransformIdConfig;
class IHealth;
class IHierarchyTransformOwner;
}  // namespace MainProject::UnitPart

namespace MainProject::WeaponPart {

class WeaponHitTrigger;

/// The melee blow: a box under the unit's hand that is open during the damage window of the attack
/// clip and hits what enters it, plus, when asked, a sure hit on the current target at the window's end.
class WeaponModuleTriggerDamage : public WeaponModuleBase, public IDamageModule {
public:
    static constexpr const char* NO_TRIGGER_ERROR = "Did'nt able to set hit trigger on weapon = ";
    static constexpr const char* HIT_TRIGGER_NAME = "HitTrigger";

    /// Field `DamageData` of a melee weapon asset.
    struct Data {
        bool GaranteedDamage = false;  ///< the current target is hit at the window's end if the box missed it
        float Damage = 10;             ///< health points per hit, >= 0
        const Engine::Template* HitParticle =
            nullptr;  ///< at the hit point on targets that show effects; may be null
        const OffsetShakeConfig* ShakeConfig = nullptr;  ///< camera shake of the player's hits; may be null
        float DelayBetweenDamage =
            0;  ///< game seconds during which the last target hit cannot be hit again, >= 0
        bool IgnoreTeams = false;  ///< allies are hit too
        const UnitPart::HierarchyTransformIdConfig* TriggerParentConfig =
            nullptr;                         ///< the hand anchor carrying the box
        Engine::Vector3 TriggerLocalAngles;  ///< Euler degrees of the box object under the anchor
        Engine::Vector3 TriggerCenter;       ///< box centre, box-object units
        Engine::Vector3 TriggerSize;         ///< box edge lengths, box-object units, >= 0
        bool PunchForward = false;  ///< push along the owner's forward instead of away from the hit point
        float Force = 0;            ///< push strength, in the force mode's unit
        float DeathForce = 0;       ///< push strength of a killing blow, used when above `Force`
        Engine::ForceMode ForceMode = Engine::ForceMode::Force;  ///< by number: 0, 1, 2, 5
        float ForceY = 0.2f;  ///< vertical part of the push direction, any value

        template <class V>
        void VisitFields(V& visit) {
            visit("GaranteedDamage", GaranteedDamage);
            visit("Damage", Damage);
            visit("HitParticle", HitParticle);
            visit("ShakeConfig", ShakeConfig);
            visit("DelayBetweenDamage", DelayBetweenDamage);
            visit("IgnoreTeams", IgnoreTeams);
            visit("TriggerParentConfig", TriggerParentConfig);
            visit("TriggerLocalAngles", TriggerLocalAngles);
            visit("TriggerCenter", TriggerCenter);
            visit("TriggerSize", TriggerSize);
            visit("PunchForward", PunchForward);
            visit("Force", Force);
            visit("DeathForce", DeathForce);
            visit("ForceMode", ForceMode);
            visit("ForceY", ForceY);
        }
    };

    /// Builds the "HitTrigger" box under the hand anchor; without one the module stays inert.
    WeaponModuleTriggerDamage(IWeaponController& owner, IWeapon& weapon, const Data& settings);
    ~WeaponModuleTriggerDamage() override;
    WeaponModuleTriggerDamage(const WeaponModuleTriggerDamage&) = delete;
    WeaponModuleTriggerDamage& operator=(const WeaponModuleTriggerDamage&) = delete;

    DoDamageEvent& OnDoDamage() override { return onDoDamage; }

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;
    void Deactivate() override;
    /// Removes the hand box.
    void Dispose() override;

    /// The hand box; null when none could be made.
    WeaponHitTrigger* HitTrigger() const { return hitTrigger.Get(); }

private:
    void StartDamage();
    void StopDamage();
    void HandleTargetEnter(Engine::SceneObject* target, UnitPart::IHealth* health, Engine::Vector3 point);

    Data data;
    Engine::Ref<WeaponHitTrigger> hitTrigger;
    UnitPart::IHierarchyTransformOwner* hierarchyTransformOwner = nullptr;  // a component of the owner
    DoDamageEvent onDoDamage;
    bool allowDamage = false;
    Engine::Ref<UnitPart::IHealth> lastHealth;
    float minDelayBetweenDamage = 0.2f;  // game seconds
    float lastDamageTime = 0;            // game time until which `lastTarget` is spared
    Engine::Ref<Engine::SceneObject> lastTarget;
};

}  // namespace MainProject::WeaponPart
