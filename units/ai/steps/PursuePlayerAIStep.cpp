/*
 * Chases the tagged unit nearest to this one, running straight at it and setting it as the
 * weapon's target once it is within reach. The prey is picked in AbleEnter and again in Enter,
 * then kept: Update follows the same handle and does no search of its own. Enter also switches to
 * running and fetches the steering that Update drives, and Exit returns the speed to normal and
 * stops the steering.
 */
#include "units/ai/steps/PursuePlayerAIStep.h"

#include "citylife/ai/actions/AttackTarget.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/ai/steps/StepTargets.h"
#include "units/control/UserUnitController.h"
#include "units/movement/IUnitMoveController.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::SimpleAI {

TOWNHOLD_REFLECTED(PursuePlayerAIStepConfig);

std::unique_ptr<SimpleAIStepBase> PursuePlayerAIStepConfig::GenerateStepImplementation() const {
    auto step = std::make_unique<PursuePlayerAIStep>();
    step->Initialize(*this);
    return step;
}

namespace {

/// The player's car while the player drives, else the player's unit; null without either.
const Engine::Transform* PlayerBody() {
    const InGameContext* context = InGameContext::Current.get();
    const UserUnitController* user = context != nullptr ? context->UserUnitController.Get() : nullptr;
    return user != nullptr ? user->Current().GetActiveTransform() : nullptr;
}

}  // namespace

void PursuePlayerAIStep::Initialize(const SimpleAIStepConfigBase& config) {
    SimpleAIStepBase::Initialize(config);
    // The step reads this config for as long as it lives, so it must be of this type and outlive
    // the step.
    PursueConfig = static_cast<const PursuePlayerAIStepConfig*>(&config);
    MoveController = Unit != nullptr ? Unit->UnitMoveController() : nullptr;
    weaponController = ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(Unit);
    // Worked out once, so later config changes do not reach it. A TargetingRange of 2.0 with the
    // default offset gives 2.4; without the flag or a weapon it is the default 4.0.
    distanceToAttack = PursueConfig->UseWeaponDistance && PursueConfig->ActiveWeapon != nullptr
                           ? PursueConfig->ActiveWeapon->TargetingRange + PursueConfig->AttackDistanceOffset
                           : PursueConfig->DistanceToAttack;
}

void PursuePlayerAIStep::FindTarget() {
    target = StepTargets::FindClosest(Unit, PursueConfig->TargetTags);
}

bool PursuePlayerAIStep::AbleEnter() {
    FindTarget();
    if (!target.HasValue() || Unit == nullptr) {
        return false;
    }
    // Measured to the player, not the prey: at the default 25, a prey beside the unit starts
    // nothing while the player is 30 away.
    const Engine::Transform* body = PlayerBody();
    return body != nullptr && Engine::Vector3::Distance(Unit->transform().Position(), body->Position()) <
                                  PursueConfig->DistanceToEnter;
}

bool PursuePlayerAIStep::AbleExit() {
    const UnitPart::IUnit* prey = target.Value();
    // Measured to the prey this time, so the player walking off does not end the pursuit. A lost
    // prey or unit does.
    return prey == nullptr || Unit == nullptr ||
           Engine::Vector3::Distance(Unit->transform().Position(), prey->transform().Position()) >
               PursueConfig->DistanceToExit;
}

void PursuePlayerAIStep::Enter(SimpleAIStepBase* previousStep) {
    SimpleAIStepBase::Enter(previousStep);
    if (MoveController != nullptr) {
        MoveController->SetSpeedState(UnitPart::SpeedState::Run);
    }
    inputProvider = StepTargets::InputProviderOf(Unit);
    FindTarget();
}

void PursuePlayerAIStep::Exit() {
    if (MoveController != nullptr) {
        MoveController->SetSpeedState(UnitPart::SpeedState::Normal);
    }
    StepTargets::Steer(inputProvider, std::nullopt);
}

void PursuePlayerAIStep::Update() {
    const UnitPart::IUnit* prey = target.Value();
    if (prey == nullptr || Unit == nullptr) {
        return;
    }
    const Engine::Vector3 from = Unit->transform().Position();
    const Engine::Vector3 to = prey->transform().Position();
    if (Engine::Vector3::Distance(from, to) < distanceToAttack) {
        // Fetched again for each attack, so a controller replaced since Initialize gets the
        // target.
        weaponController = ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(Unit);
        // The offset keeps its height difference, while the steering below is flat.
        AttackTarget::Set(weaponController, to - from, prey->CurrentObjectProxy());
    } else {
        AttackTarget::Clear(weaponController);
    }
    // Keeps walking into its prey while it attacks.
    StepTargets::Steer(inputProvider, StepTargets::HorizontalDirection(from, to));
}

}  // namespace MainProject::SimpleAI
