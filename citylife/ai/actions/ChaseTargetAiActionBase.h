#pragma once

#include "citylife/ai/AiActionUnitBase.h"
#include "citylife/ai/actions/AttackTarget.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/actions/EmotionExtensions.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {

/// An action that chases one unit and, within reach, hands it to the chaser's weapon owner. Every way
/// out (interrupt, reset, dispose, the chase's own end) calls `Exit`, which leaves the chaser at normal
/// speed with nothing handed over and nobody watched. A watched unit's death plays `KillEmotion`; its
/// loss of availability calls `OnWatchedUnavailable`.
template <class TConfig>
class ChaseTargetAiActionBase : public AiActionUnitBase<TConfig> {
public:
    /// `weapons` is the chaser's weapon owner, or null; held weakly, as the unit may go first.
    ChaseTargetAiActionBase(ISceneObject& target, const TConfig& config,
                            WeaponPart::IWeaponController* weapons)
        : AiActionUnitBase<TConfig>(target, config), weaponController(weapons) {}
    ~ChaseTargetAiActionBase() override { Unwatch(); }

    bool CanBeInterrupted() const override { return true; }
    void Dispose() override { Exit(); }

protected:
    StepSequence InterruptImplementation() override {
        Exit();
        co_yield this->StandStill();
    }
    void ResetImplementation() override { Exit(); }

    /// Kinds that leave more behind (a look target) undo it here too, after the base's.
    virtual void Exit() {
        this->SetSpeed(UnitPart::SpeedState::Normal);
        Unwatch();
        TakeBack();
    }
    /// The emotion played when the watched unit dies; none here.
    virtual const UnitPart::EmotionConfig* KillEmotion() const { return nullptr; }
    /// The watched unit stopped being available; nothing here.
    virtual void OnWatchedUnavailable() {}

    WeaponPart::IWeaponController* Weapons() const { return weaponController.Get(); }
    /// See `AttackTarget::SetWithinReach`.
    void HandOverWithinReach(Engine::Vector3 offset, float sqrReach, const WeaponPart::WeaponConfig* weapon,
                             const InGameObjectIdProxy& victim) const {
        AttackTarget::SetWithinReach(Weapons(), offset, sqrReach, weapon, victim);
    }
    /// Takes the hand-over back; nothing without a weapon owner.
    void TakeBack() const { AttackTarget::Clear(Weapons()); }

    /// Listens to `unit`'s death and availability, instead of the unit watched so far.
    void Watch(const UnitPart::UnitIdProxy& unit) {
        Unwatch();
        watched = unit;
        watched.OnChangeIsAvailable().Subscribe(this, &ChaseTargetAiActionBase::OnWatchedAvailability);
        watched.OnDead().Subscribe(this, &ChaseTargetAiActionBase::OnWatchedDead);
    }
    void Unwatch() {
        if (!watched.IsNull()) {
            watched.OnChangeIsAvailable().UnsubscribeAll(this);
            watched.OnDead().UnsubscribeAll(this);
        }
        watched = {};
    }
    /// The unit watched, or a null handle.
    const UnitPart::UnitIdProxy& Watched() const { return watched; }

private:
    void OnWatchedDead(const UnitPart::UnitIdProxy&, const InGameObjectIdProxy&) {
        UnitPart::EmotionExtensions::PlayEmotion(this->Unit(), KillEmotion());
    }
    void OnWatchedAvailability(const UnitPart::UnitIdProxy&, bool available) {
        if (!available) {
            OnWatchedUnavailable();
        }
    }

    Engine::Ref<WeaponPart::IWeaponController> weaponController;
    UnitPart::UnitIdProxy watched;
};

}  // namespace MainProject
