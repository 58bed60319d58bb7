#pragma once

#include <optional>
#include <unordered_set>

#include "frame/ids/IInGameObject.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/values/TokenBool.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/owner/IWeaponController.h"

namespace Testing {

/// A weapon for tests of modules and of whatever reads a weapon's reach: it holds its asset, its
/// range and the target it was given, and its cycle does nothing (the test drives the stages).
class FakeWeapon : public MainProject::WeaponPart::IWeapon {
public:
    explicit FakeWeapon(const MainProject::WeaponPart::WeaponConfig* config = nullptr, float range = 2)
        : config(config), range(range) {}

    const MainProject::WeaponPart::WeaponConfig* WeaponConfig() const override { return config; }
    float TargetingRange() const override { return range; }
    bool IsActive() const override { return true; }
    void SetIsActive(bool) override {}
    bool IsTakeOn() const override { return true; }
    void SetIsTakeOn(bool) override {}
    bool IsTriggered() const override { return false; }
    void SetIsTriggered(bool) override {}
    const std::optional<MainProject::WeaponPart::WeaponTargetData>& TargetData() const override {
        return target;
    }
    void SetTargetData(const std::optional<MainProject::WeaponPart::WeaponTargetData>& value) override {
        target = value;
    }
    bool IsAttack() const override { return false; }
    bool IsShot() const override { return false; }
    void UpdateWeapon() override {}
    std::optional<MainProject::WeaponPart::WeaponTargetData> FindTarget(
        const std::optional<MainProject::WeaponPart::WeaponTargetData>&) override {
        return {};
    }
    void Deactivate() override {}
    void Dispose() override {}

    const MainProject::WeaponPart::WeaponConfig* config;
    float range;  ///< units

private:
    std::optional<MainProject::WeaponPart::WeaponTargetData> target;
};

/// A weapon owner component: holds the current target, the active weapon and a sound receiver set by
/// the test; its in-game object is the one on its own scene object, if any. No animator, dispatcher
/// or revenge targets.
class FakeWeaponOwner : public Engine::Component, public virtual MainProject::WeaponPart::IWeaponController {
public:
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    MainProject::WeaponPart::TargetChangedEvent& OnTargetChanged() override { return targetChanged; }
    MainProject::IInGameObject* InGameObject() const override {
        return GetComponent<MainProject::IInGameObject>();
    }
    MainProject::UnitPart::IUnitAnimatorController* AnimatorController() const override { return nullptr; }
    MainProject::WeaponPart::IWeaponEventDispatcher* WeaponEventDispatcher() const override {
        return nullptr;
    }
    SoundPart::SoundEventReceiver* SoundEventReceiver() const override { return receiver; }
    Shared::TokenBool& DisableAttack() override { return disableAttack; }
    const std::unordered_set<MainProject::InGameObjectIdProxy>* RevengeTargets() const override {
        return nullptr;
    }
    const std::optional<MainProject::WeaponPart::WeaponTargetData>& CurrentTarget() const override {
        return currentTarget;
    }
    void SetCurrentTarget(const std::optional<MainProject::WeaponPart::WeaponTargetData>& value) override {
        currentTarget = value;
    }
    MainProject::WeaponPart::IWeapon* ActiveWeapon() const override { return activeWeapon; }
    bool AutoUpdateTarget() const override { return false; }
    void SetAutoUpdateTarget(bool) override {}
    void ActivateWeapon(const MainProject::WeaponPart::WeaponConfig*) override {}

    MainProject::WeaponPart::IWeapon* activeWeapon = nullptr;
    SoundPart::SoundEventReceiver* receiver = nullptr;
    std::optional<MainProject::WeaponPart::WeaponTargetData> currentTarget;

private:
    MainProject::WeaponPart::TargetChangedEvent targetChanged;
    Shared::TokenBool disableAttack{false, Shared::TokenBool::ResultCalculationType::OR};
};

}  // namespace Testing
