/*
 * Translates weapon stages into animator parameters and the face controller's aim flag. Both
 * controllers are looked up on the owner once, at construction, and their refs are read again at
 * each stage. The animation type selects the pair of stages that starts and stops the animation,
 * and the form selects which parameters are written.
 */
#include "units/weapons/modules/WeaponModuleAnimation.h"

#include "frame/ids/ISceneObjectExtensions.h"
#include "units/animation/AnimationAttackIdConfig.h"
#include "units/animation/IUnitAnimatorController.h"
#include "units/movement/UnitFaceController.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

WeaponModuleAnimation::WeaponModuleAnimation(IWeaponController& owner, IWeapon& weapon, const Data& settings)
    : WeaponModuleBase(owner, weapon),
      data(settings),
      animatorController(ISceneObjectExtensions::GetComponent<UnitPart::IUnitAnimatorController>(&owner)),
      faceController(ISceneObjectExtensions::GetComponent<UnitPart::UnitFaceController>(&owner)) {}

int WeaponModuleAnimation::AnimationAttackId() const {
    return data.AttackIdConfig != nullptr ? data.AttackIdConfig->AttackId : 0;
}

void WeaponModuleAnimation::DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>&) {
    UnitPart::IUnitAnimatorController* controller = animatorController.Get();
    Engine::Animator* animator = controller != nullptr ? controller->Animator() : nullptr;
    // Without an animator the method ends here, so the aim switch below is skipped too.
    if (animator == nullptr) {
        return;
    }
    // The type answers two separate questions: which stage pair, and which form. LoopOnShot, for
    // example, gives `onAttack` false and Form::Loop, so StartShot sets ATTACK_LOOP and EndShot
    // clears it.
    const bool onAttack = data.AnimationType == AnimationType::TriggerOnAttack ||
                          data.AnimationType == AnimationType::LoopOnAttack;
    const Form form = data.AnimationType == AnimationType::TriggerOnShot ||
                              data.AnimationType == AnimationType::TriggerOnAttack
                          ? Form::Trigger
                          : Form::Loop;
    switch (stage) {
        case WeaponEvent::StartAttack:
            if (onAttack) {
                StartAnimation(*animator, form);
            }
            break;
        case WeaponEvent::StopAttack:
            if (onAttack) {
                StopAnimation(*animator, form);
            }
            break;
        case WeaponEvent::StartShot:
            if (!onAttack) {
                StartAnimation(*animator, form);
            }
            break;
        case WeaponEvent::EndShot:
            if (!onAttack) {
                StopAnimation(*animator, form);
            }
            break;
        default:
            break;
    }

    UnitPart::UnitFaceController* face = faceController.Get();
    // Aiming follows the attack stages whatever the animation type, so a TriggerOnShot weapon
    // keeps its aim between shots.
    if (data.AimIKType != AimIKType::WhenAttack || face == nullptr) {
        return;
    }
    if (stage == WeaponEvent::StartAttack) {
        face->EnableAimIK = true;
    } else if (stage == WeaponEvent::StopAttack) {
        face->EnableAimIK = false;
    }
}

void WeaponModuleAnimation::StartAnimation(Engine::Animator& animator, Form form) const {
    // Written before the trigger or flag, so the id is in place when the state machine reacts.
    animator.SetInt(ATTACK_ID, AnimationAttackId());
    if (form == Form::Trigger) {
        // A reset left over from the previous stop would cut the new attack off at once.
        animator.ResetTrigger(RESET_ATTACK);
        animator.SetTrigger(ATTACK);
    } else {
        animator.SetBool(ATTACK_LOOP, true);
    }
}

void WeaponModuleAnimation::StopAnimation(Engine::Animator& animator, Form form) const {
    if (form == Form::Trigger) {
        // An attack trigger not yet consumed would otherwise start the animation after the stop.
        animator.ResetTrigger(ATTACK);
        animator.SetTrigger(RESET_ATTACK);
    } else {
        animator.SetBool(ATTACK_LOOP, false);
    }
}

}  // namespace MainProject::WeaponPart
