#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "frame/values/TokenBool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::UnitPart {
class BaseUnitSoundController;
class IUnitMoveController;
class IUnitStats;
}  // namespace MainProject::UnitPart

namespace Engine {
class Transform;
}

namespace MainProject::WeaponPart {

/// A unit's weapon owner: keeps one weapon object per weapon asset, one of them active; every frame
/// it picks a target (asking the active weapon where to look) and hands the weapon its target and
/// trigger. It also switches to mining tools for the unit's miner and back.
class UnitWeaponController : public Engine::Component, public virtual IWeaponController {
public:
    UnitWeaponController();
    ~UnitWeaponController() override;

    TargetChangedEvent& OnTargetChanged() override { return onTargetChanged; }
    IInGameObject* InGameObject() const override { return inGameObject.Get(); }
    UnitPart::IUnitAnimatorController* AnimatorController() const override {
        return animatorController.Get();
    }
    IWeaponEventDispatcher* WeaponEventDispatcher() const override { return weaponEventDispatcher.Get(); }
    SoundPart::SoundEventReceiver* SoundEventReceiver() const override;
    Shared::TokenBool& DisableAttack() override { return disableAttack; }
    const std::unordered_set<InGameObjectIdProxy>* RevengeTargets() const override;
    const std::optional<WeaponTargetData>& CurrentTarget() const override { return currentTarget; }
    void SetCurrentTarget(const std::optional<WeaponTargetData>& value) override;
    IWeapon* ActiveWeapon() const override { return activeWeapon; }
    bool AutoUpdateTarget() const override { return autoUpdateTarget; }
    void SetAutoUpdateTarget(bool value) override { autoUpdateTarget = value; }
    /// Nothing for null or the active weapon's asset; else the active weapon is put away and the
    /// asset's weapon object (made on first use, then kept) becomes active.
    void ActivateWeapon(const WeaponConfig* weapon) override;

    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    /// Switches to a mining tool and pulls its trigger at once; the unit's weapon comes back with
    /// `StopMiningWeapon`. Nothing without an active weapon. The transform is not used.
    void SetMiningWeapon(const WeaponConfig* weapon, Engine::Transform* target);
    /// Back to the weapon held before mining; with `findTarget` the target step runs at once.
    void StopMiningWeapon(bool findTarget);
    /// Makes the asset's weapon object (and its resting visual) and switches straight back. Nothing
    /// without an active weapon.
    void ActivateWeaponVisual(const WeaponConfig* weapon);
    /// Some attackable unit lies within the range of the weapon last fought with.
    bool FindFightTarget();
    /// Takes the level inventory's weapons (the last one for fighting ends active, mining tools go to
    /// the miner), once per life of the unit: a unit back from the pool is only switched on, not
    /// started again, and would otherwise hold its authored weapon.
    void TakeInventoryWeapons();

    /// The unit's own weapons, as set on the component.
    const std::vector<const WeaponConfig*>& WeaponsConfigs() const { return weaponsConfigs; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("weaponsConfigs", weaponsConfigs);
        visit("autoUpdateTarget", autoUpdateTarget);
        visit("activeWeaponId", activeWeaponId);
    }

private:
    void UpdateTarget();
    void UpdateActiveWeapon();
    void DeactivateActiveWeapon();
    void OnChangeAlive(const InGameObjectIdProxy& handle, bool alive);

    TargetChangedEvent onTargetChanged;
    std::vector<const WeaponConfig*> weaponsConfigs;
    bool autoUpdateTarget = false;
    Engine::Ref<IInGameObject> inGameObject;
    Engine::Ref<UnitPart::IUnitAnimatorController> animatorController;
    Engine::Ref<IWeaponEventDispatcher> weaponEventDispatcher;
    Shared::TokenBool disableAttack{false, Shared::TokenBool::ResultCalculationType::OR};
    std::optional<WeaponTargetData> currentTarget;
    std::optional<WeaponTargetData> lastTarget;
    IWeapon* activeWeapon = nullptr;  // one of `weapons`
    int activeWeaponId = 0;           // index in weaponsConfigs of the weapon held when enabled
    std::vector<std::pair<const WeaponConfig*, std::unique_ptr<IWeapon>>> weapons;  // in creation order
    Engine::Ref<UnitPart::IUnitMoveController> moveController;
    Engine::Ref<UnitPart::BaseUnitSoundController> soundController;
    Engine::Ref<UnitPart::IUnitStats> stats;
    const WeaponConfig* lastWeapon = nullptr;  // held again after mining or showing a tool
    bool started = false;
    bool inventoryTaken = false;  // in this life of the unit
};

}  // namespace MainProject::WeaponPart
