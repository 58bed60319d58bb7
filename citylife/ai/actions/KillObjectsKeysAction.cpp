/*
 * Hunts tagged units, with TaggedUnitSearch rather than the watched handle holding the current
 * victim. A run starts with a forced search, then each pass repeats the search when due, turns the
 * face to the result, offers the victim to the weapon owner and yields one leg. The victim can
 * therefore change in the middle of a run. Exit undoes the look target as well as what the base
 * class set up.
 */
#include "citylife/ai/actions/KillObjectsKeysAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/WeaponOwner.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/ids/ISceneObject.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/movement/UnitFaceController.h"
#include "units/weapons/WeaponConfig.h"

namespace MainProject {

TOWNHOLD_REFLECTED(KillObjectsKeysActionConfig);

std::unique_ptr<AiAction> KillObjectsKeysActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<KillObjectsKeysAction>(target, *this);
}

// The distance is squared once here because HandOverWithinReach takes a squared limit: the default
// 4.0 becomes 16.0. Later changes to the config value do not reach this copy.
KillObjectsKeysAction::KillObjectsKeysAction(ISceneObject& owner, const KillObjectsKeysActionConfig& config)
    : ChaseTargetAiActionBase(owner, config, WeaponOwner::FindOrAdd(owner)),
      face(ISceneObjectExtensions::GetComponent<UnitPart::UnitFaceController>(&owner)),
      sqrDistanceToAttack(config.DistanceToAttack * config.DistanceToAttack) {}

// Null clears the look target. A unit without a face controller skips this and hunts all the same.
void KillObjectsKeysAction::LookAt(Engine::Transform* transform) const {
    if (UnitPart::UnitFaceController* looking = face.Get()) {
        looking->SetLookTarget(transform);
    }
}

void KillObjectsKeysAction::Exit() {
    ChaseTargetAiActionBase::Exit();
    LookAt(nullptr);
}

StepSequence KillObjectsKeysAction::Implementation() {
    // Clearing first keeps a result of an earlier run from surviving. This first search runs at
    // once, while those in the loop wait for the delay.
    search.Clear();
    search.Search(Target().transform().Position(), Config().TargetTags, Config().DelayToFindNewVictim);
    // Ending here needs no Exit, since neither the speed nor the look target has been touched yet.
    if (search.Transform() == nullptr) {
        co_return;
    }
    SetSpeed(UnitPart::SpeedState::Run);
    while (true) {
        // The search comes before both reads below, so the transform and the unit belong to the
        // same result.
        search.SearchWhenDue(Target().transform().Position(), Config().TargetTags,
                             Config().DelayToFindNewVictim);
        Engine::SceneObject* at = search.Transform();
        const UnitPart::IUnit* hunted = Victim().Value();
        // Both are needed: the transform gives the place to run to and look at, the unit gives the
        // proxy to hand over.
        if (at == nullptr || hunted == nullptr) {
            Exit();
            co_return;
        }
        Engine::Transform& aim = at->GetTransform();
        // Set on every pass because a repeated search may have picked another victim.
        LookAt(&aim);
        HandOverWithinReach(aim.Position() - Target().transform().Position(), sqrDistanceToAttack,
                            Config().ActiveWeapon, hunted->CurrentObjectProxy());
        co_yield MoveExtensions::MoveByNavigation(Unit(), aim.Position(), nullptr,
                                                  MoveExtensions::MeleeAttackParams, Config().ResampleDelay);
    }
}

}  // namespace MainProject
