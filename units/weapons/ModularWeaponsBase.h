#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/IWeaponEventDispatcher.h"
#include "units/weapons/IWeaponModule.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/WeaponTargetHelper.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

/// The weapon object of every modular kind: turns the owner's take-on flag and trigger into stages
/// and hands each stage to every module in the order the kind added them. `T` is the kind's asset (a
/// `ModularWeaponsConfig`); the kind adds its modules in its constructor.
template <class T>
class ModularWeaponsBase : public IWeapon {
public:
    /// Last shot start of a fresh weapon, game seconds: far enough back that the first shot never waits.
    static constexpr float NO_SHOT_TIME = -100.0f;

    ModularWeaponsBase(IWeaponController& owner, const T& config)
        : config(config),
          owner(owner),
          targetingRange(config.TargetingRange),
          shotDuration(config.ShotDuration),
          afterShotDelay(config.AfterShotDelay),
          allowBrakeShot(config.AllowBrakeShot) {
        static_assert(std::is_base_of_v<WeaponPart::ModularWeaponsConfig, T>);
    }

    ~ModularWeaponsBase() override { StopListening(); }

    ModularWeaponsBase(const ModularWeaponsBase&) = delete;
    ModularWeaponsBase& operator=(const ModularWeaponsBase&) = delete;

    const T& ModularWeaponsConfig() const { return config; }
    const WeaponPart::WeaponConfig* WeaponConfig() const override { return &config; }
    IWeaponController& WeaponController() const { return owner; }
    /// Every module in the order the kind added it: the order in which stages reach them.
    const std::vector<std::unique_ptr<IWeaponModule>>& WeaponModules() const { return weaponModules; }
    const std::vector<IUpdatableWeaponModule*>& UpdatableWeaponModules() const {
        return updatableWeaponModules;
    }

    float TargetingRange() const override { return targetingRange; }
    float ShotDuration() const { return shotDuration; }
    float AfterShotDelay() const { return afterShotDelay; }
    bool AllowBrakeShot() const { return allowBrakeShot; }
    /// Game time at which the last shot started.
    float LastStartShotTime() const { return lastStartShotTime; }

    bool IsActive() const override { return isActive; }
    void SetIsActive(bool value) override {
        if (value == isActive) {
            return;
        }
        if (value) {
            Activate();
        } else {
            Deactivate();
        }
    }

    bool IsTakeOn() const override { return isTakeOn; }
    void SetIsTakeOn(bool value) override {
        if (value == isTakeOn) {
            return;
        }
        isTakeOn = value;
        DoWeaponEvent(value ? WeaponEvent::TakeOn : WeaponEvent::TakeOff, Engine::Time::GameTime());
    }

    bool IsTriggered() const override { return isTriggered; }
    void SetIsTriggered(bool value) override { isTriggered = value; }
    const std::optional<WeaponTargetData>& TargetData() const override { return targetData; }
    void SetTargetData(const std::optional<WeaponTargetData>& value) override { targetData = value; }
    bool IsAttack() const override { return isAttack; }
    bool IsShot() const override { return isShot; }

    void UpdateWeapon() override {
        if (!isActive) {
            return;
        }
        const float now = Engine::Time::GameTime();
        if (isShot && ((allowBrakeShot && !isTriggered) || now >= lastStartShotTime + shotDuration)) {
            isShot = false;
            DoWeaponEvent(WeaponEvent::EndShot, now);
        }
        if (isTriggered) {
            if (!isAttack) {
                isAttack = true;
                DoWeaponEvent(WeaponEvent::StartAttack, now);
            }
            if (!isShot && now >= lastStartShotTime + shotDuration + afterShotDelay) {
                isShot = true;
                DoWeaponEvent(WeaponEvent::StartShot, now);
            }
        }
        // A running shot carries the attack past the release of the trigger.
        if (!isTriggered && isAttack && !isShot) {
            isAttack = false;
            DoWeaponEvent(WeaponEvent::StopAttack, now);
        }
        if (isAttack) {
            for (IUpdatableWeaponModule* module : updatableWeaponModules) {
                module->UpdateAttack();
            }
        }
    }

    std::optional<WeaponTargetData> FindTarget(const std::optional<WeaponTargetData>& previous) override {
        return WeaponTargetHelper::FindAmongUnits(&owner, this, previous);
    }

    /// Undoes attack, shot and take-on, in this order, then switches the modules off. On an inactive
    /// weapon it sends nothing and only switches the modules off again.
    void Deactivate() override {
        const float now = Engine::Time::GameTime();
        isActive = false;
        targetData.reset();
        isTriggered = false;
        if (isShot) {
            DoWeaponEvent(WeaponEvent::EndShot, now);
            isShot = false;
        }
        if (isAttack) {
            DoWeaponEvent(WeaponEvent::StopAttack, now);
            isAttack = false;
        }
        SetIsTakeOn(false);
        for (const std::unique_ptr<IWeaponModule>& module : weaponModules) {
            module->Deactivate();
        }
        StopListening();
    }

    void Dispose() override {
        for (const std::unique_ptr<IWeaponModule>& module : weaponModules) {
            module->Dispose();
        }
    }

    /// Hands the stage to every module; the stages of the unit's attack clips arrive here as well.
    void DoWeaponEvent(WeaponEvent stage, float time) {
        if (stage == WeaponEvent::StartShot) {
            lastStartShotTime = time;
        }
        // Indexed: a module may read the weapon (and its target data, anew each time) meanwhile.
        for (size_t i = 0; i < weaponModules.size(); ++i) {
            weaponModules[i]->DoAttackStage(stage, targetData);
        }
    }

protected:
    /// Makes `M(owner, weapon, args...)` and appends it; updatable modules also join the per-frame list.
    template <class M, class... Args>
    M& AddModule(Args&&... args) {
        auto module = std::make_unique<M>(owner, *this, std::forward<Args>(args)...);
        M& added = *module;
        AddModule(std::unique_ptr<IWeaponModule>(std::move(module)));
        return added;
    }

    void AddModule(std::unique_ptr<IWeaponModule> module) {
        if (module == nullptr) {
            return;
        }
        if (auto* updatable = dynamic_cast<IUpdatableWeaponModule*>(module.get())) {
            updatableWeaponModules.push_back(updatable);
        }
        weaponModules.push_back(std::move(module));
    }

private:
    void Activate() {
        isActive = true;
        for (const std::unique_ptr<IWeaponModule>& module : weaponModules) {
            module->Activate();
        }
        weaponEventDispatcher = owner.WeaponEventDispatcher();
        if (IWeaponEventDispatcher* dispatcher = weaponEventDispatcher.Get()) {
            dispatcher->OnWeaponEvent().Subscribe(this, [this](WeaponEvent stage) {
                if (isActive) {
                    DoWeaponEvent(stage, Engine::Time::GameTime());
                }
            });
        }
    }

    void StopListening() {
        if (IWeaponEventDispatcher* dispatcher = weaponEventDispatcher.Get()) {
            dispatcher->OnWeaponEvent().UnsubscribeAll(this);
        }
        weaponEventDispatcher = nullptr;
    }

    const T& config;
    IWeaponController& owner;
    std::vector<std::unique_ptr<IWeaponModule>> weaponModules;
    std::vector<IUpdatableWeaponModule*> updatableWeaponModules;  // views into weaponModules
    bool isActive = false;
    bool isTakeOn = false;
    Engine::Ref<IWeaponEventDispatcher> weaponEventDispatcher;  // the unit's visual root while active
    float targetingRange;                                       // units
    float shotDuration;                                         // game seconds
    float afterShotDelay;                                       // game seconds
    bool allowBrakeShot;
    float lastStartShotTime = NO_SHOT_TIME;
    bool isTriggered = false;
    bool isAttack = false;
    bool isShot = false;
    std::optional<WeaponTargetData> targetData;
};

}  // namespace MainProject::WeaponPart
