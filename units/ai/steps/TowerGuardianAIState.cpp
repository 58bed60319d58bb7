/*
 * Keeps a posted unit watching for tagged targets, aiming at one that comes close and otherwise
 * facing the way its post faces. Enter records that facing, so it must run before Update uses it.
 * Each Update settles the target first, then the facing and the weapon from the distance to it.
 * Exit clears the weapon's target and lets go of the forced facing.
 */
#include "units/ai/steps/TowerGuardianAIState.h"

#include "citylife/ai/actions/AttackTarget.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/ai/steps/StepTargets.h"
#include "units/movement/UnitFaceController.h"
#include "units/weapons/WeaponTargetData.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::SimpleAI {

TOWNHOLD_REFLECTED(TowerGuardianAIStateConfig);

std::unique_ptr<SimpleAIStepBase> TowerGuardianAIStateConfig::GenerateStepImplementation() const {
    auto step = std::make_unique<TowerGuardianAIState>();
    step->Initialize(*this);
    return step;
}

void TowerGuardianAIState::Initialize(const SimpleAIStepConfigBase& config) {
    SimpleAIStepBase::Initialize(config);
    StateConfig = static_cast<const TowerGuardianAIStateConfig*>(&config);
    weaponController = ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(Unit);
    faceController = ISceneObjectExtensions::GetComponent<UnitPart::UnitFaceController>(Unit);
}

void TowerGuardianAIState::Enter(SimpleAIStepBase* previousStep) {
    SimpleAIStepBase::Enter(previousStep);
    const Engine::Transform* parent = Unit != nullptr ? Unit->transform().Parent() : nullptr;
    // Taken once on entry, so a parent that turns later is not followed. A unit without a parent
    // uses the world's forward.
    forwardDirection = parent != nullptr ? parent->Forward() : Engine::Vector3::Forward();
}

void TowerGuardianAIState::Exit() {
    AttackTarget::Clear(weaponController);
    if (faceController != nullptr) {
        faceController->ReleaseForceForwardDirection();
    }
}

void TowerGuardianAIState::Update() {
    if (Unit == nullptr) {
        return;
    }
    UnitPart::IUnit* current = target.Value();
    // A disabled target is kept: it is not looked past for another.
    if (current == nullptr || !current->IsDisabled().Value()) {
        // Repeated at each Update while the target is enabled, so a unit that comes nearer takes
        // over as the target.
        target = StepTargets::FindClosest(Unit, StateConfig->TargetTags);
        current = target.Value();
    }
    if (current == nullptr) {
        if (faceController != nullptr) {
            faceController->SetForceForwardDirection(forwardDirection);
        }
        AttackTarget::Clear(weaponController);
        return;
    }
    if (faceController != nullptr) {
        // Released before the distance is known; the far branch below forces the facing again.
        faceController->ReleaseForceForwardDirection();
    }
    const Engine::Vector3 offset = current->transform().Position() - Unit->transform().Position();
    const float distance = offset.Magnitude();
    // The distance includes height: a target 6 units away on the ground and 8 below is 10 away,
    // which the default 10 does not yet accept. At 11 neither branch runs, so a target moving
    // around one limit does not switch the weapon on and off.
    if (distance < StateConfig->DistanceToAttack) {
        if (faceController != nullptr) {
            faceController->SetLookTarget(&current->transform());
        }
        // Fetched again for each shot, so a controller replaced since Initialize gets the target.
        weaponController = ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(Unit);
        if (weaponController != nullptr) {
            // The offset itself, not its direction: the guardian's weapon aims along it as given.
            weaponController->SetCurrentTarget(
                WeaponPart::WeaponTargetData{offset, current->CurrentObjectProxy()});
        }
    } else if (distance > StateConfig->DistanceToStopAttack) {
        AttackTarget::Clear(weaponController);
        if (faceController != nullptr) {
            faceController->SetForceForwardDirection(forwardDirection);
        }
    }
}

}  // namespace MainProject::SimpleAI
