#pragma once

#include <optional>

#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "units/weapons/WeaponModuleBase.h"

namespace MainProject::UnitPart {
class AnimationAttackIdConfig;
class IUnitAnimatorController;
class UnitFaceController;
}  // namespace MainProject::UnitPart

namespace MainProject::WeaponPart {

/// Drives the unit's attack animation from the weapon's stages, once per attack or once per shot,
/// as a trigger pair or a loop flag, and blends the aim in while attacking.
class WeaponModuleAnimation : public WeaponModuleBase {
public:
    /// When the animation starts and how: a trigger per stage or a loop flag held through it.
    enum class AnimationType {
        TriggerOnShot = 0,
        TriggerOnAttack = 10,
        LoopOnShot = 100,
        LoopOnAttack = 110
    };
    /// Whether the rig aims at the target while the weapon attacks.
    enum class AimIKType { Non = 0, WhenAttack = 10 };

    struct Data {
        const UnitPart::AnimationAttackIdConfig* AttackIdConfig =
            nullptr;  ///< selects the attack clip; may be null
        /// Which stages start and stop the animation, and in which form.
        WeaponModuleAnimation::AnimationType AnimationType =
            WeaponModuleAnimation::AnimationType::TriggerOnShot;
        /// Whether the face controller's aim is switched on from StartAttack to StopAttack.
        WeaponModuleAnimation::AimIKType AimIKType = WeaponModuleAnimation::AimIKType::Non;

        template <class V>
        void VisitFields(V& visit) {
            visit("AttackIdConfig", AttackIdConfig);
            visit("AnimationType", AnimationType);
            visit("AimIKType", AimIKType);
        }
    };

    // The unit state machines' parameter names, hashed once.
    static inline const int ATTACK = Engine::Animator::StringToHash("Attack");
    static inline const int RESET_ATTACK = Engine::Animator::StringToHash("ResetAttack");
    static inline const int ATTACK_ID = Engine::Animator::StringToHash("AttackId");
    static inline const int ATTACK_LOOP = Engine::Animator::StringToHash("AttackLoop");

    WeaponModuleAnimation(IWeaponController& owner, IWeapon& weapon, const Data& settings);

    /// The attack number of `AttackIdConfig`; 0 without one.
    int AnimationAttackId() const;

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;

private:
    enum class Form { Trigger, Loop };
    void StartAnimation(Engine::Animator& animator, Form form) const;
    void StopAnimation(Engine::Animator& animator, Form form) const;

    Data data;
    Engine::Ref<UnitPart::IUnitAnimatorController> animatorController;
    Engine::Ref<UnitPart::UnitFaceController> faceController;  // may be missing
};

}  // namespace MainProject::WeaponPart
