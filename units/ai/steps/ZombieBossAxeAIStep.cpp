/*
 * Runs a boss through a cycle of pursuit, wind-up and strike against the nearest tagged unit.
 * Update holds the whole state machine: the wind-up and the strike are timed from one shared
 * stamp, while pursuit ends by distance. A phase change takes effect at the following Update, so
 * at most one transition happens per call. AbleEnter picks the prey, and Update searches again
 * only when the handle is empty.
 */
#include "units/ai/steps/ZombieBossAxeAIStep.h"

#include "citylife/ai/actions/AttackTarget.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/ai/steps/StepTargets.h"
#include "units/movement/UnitFaceController.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::SimpleAI {

TOWNHOLD_REFLECTED(ZombieBossAxeAIStepConfig);

std::unique_ptr<SimpleAIStepBase> ZombieBossAxeAIStepConfig::GenerateStepImplementation() const {
    auto step = std::make_unique<ZombieBossAxeAIStep>();
    step->Initialize(*this);
    return step;
}

void ZombieBossAxeAIStep::Initialize(const SimpleAIStepConfigBase& config) {
    SimpleAIStepBase::Initialize(config);
    StateConfig = static_cast<const ZombieBossAxeAIStepConfig*>(&config);
    weaponController = ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(Unit);
    faceController = ISceneObjectExtensions::GetComponent<UnitPart::UnitFaceController>(Unit);
}

void ZombieBossAxeAIStep::FindTarget() {
    target = StepTargets::FindClosest(Unit, StateConfig->TargetTags);
}

bool ZombieBossAxeAIStep::AbleEnter() {
    FindTarget();
    return target.HasValue();
}

bool ZombieBossAxeAIStep::AbleExit() {
    const UnitPart::IUnit* prey = target.Value();
    // The step holds on only while its prey has a current car; a prey on foot or gone lets another
    // step take over.
    return prey == nullptr || prey->CurrentCar() == nullptr;
}

void ZombieBossAxeAIStep::Enter(SimpleAIStepBase* previousStep) {
    SimpleAIStepBase::Enter(previousStep);
    inputProvider = StepTargets::InputProviderOf(Unit);
}

void ZombieBossAxeAIStep::Exit() {
    // Stops the movement but leaves phase and stamp alone. A boss that left during a wind-up and
    // returns after the delay has passed strikes at its first Update with a prey.
    StepTargets::Steer(inputProvider, std::nullopt);
}

void ZombieBossAxeAIStep::Update() {
    if (Unit == nullptr) {
        return;
    }
    if (!target.HasValue()) {
        FindTarget();
    }
    const float now = Engine::Time::GameTime();
    const UnitPart::IUnit* prey = target.Value();
    switch (attackState) {
        case AttackState::Attack:
            // With the default times, a wind-up begun at 10.0 strikes at the first Update from
            // 11.0 on. If that comes at 11.0, the strike ends at the first Update from 12.0 on.
            if (now < lastStateTime + StateConfig->AttackTime) {
                return;
            }
            // The stamp is left as it is, since pursuit has no timer.
            attackState = AttackState::Pursue;
            AttackTarget::Clear(weaponController);
            if (faceController != nullptr) {
                faceController->SetLookTarget(nullptr);
            }
            return;
        case AttackState::Swing:
            // A wind-up whose prey is gone waits for the next one.
            if (prey == nullptr || now < lastStateTime + StateConfig->DelayToAttack) {
                return;
            }
            attackState = AttackState::Attack;
            lastStateTime = now;
            // The offset is taken at the strike, not at the wind-up, so it follows a prey that
            // moved in between.
            AttackTarget::Set(weaponController, prey->transform().Position() - Unit->transform().Position(),
                              prey->CurrentObjectProxy());
            return;
        case AttackState::Pursue:
            break;
    }
    if (prey == nullptr) {
        // Without this the boss would keep walking in the last direction it was given.
        StepTargets::Steer(inputProvider, std::nullopt);
        AttackTarget::Clear(weaponController);
        return;
    }
    const Engine::Vector3 from = Unit->transform().Position();
    const Engine::Vector3 to = prey->transform().Position();
    if (Engine::Vector3::Distance(from, to) < StateConfig->DistanceToPrepareAttack) {
        attackState = AttackState::Swing;
        lastStateTime = now;
        if (faceController != nullptr) {
            faceController->SetLookTarget(&prey->transform());
        }
        // Needed here because the next two phases return before any steering call.
        StepTargets::Steer(inputProvider, std::nullopt);
    } else {
        StepTargets::Steer(inputProvider, StepTargets::HorizontalDirection(from, to));
    }
}

}  // namespace MainProject::SimpleAI
