/*
 * Chases one remembered killer, chosen when the run starts and never replaced during it. The
 * watched handle links the two halves of the class: the coroutine resolves it before every leg,
 * and OnWatchedUnavailable empties it, which makes the next pass exit. Within reach the killer is
 * handed to the unit's weapon controller without naming a weapon.
 */
#include "citylife/ai/actions/KillKillerAiAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/ids/IInGameObject.h"
#include "frame/ids/ISceneObject.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/UnitExtensions.h"
#include "units/actions/EmotionConfig.h"
#include "units/stats/IUnitStats.h"
#include "units/stats/UnitStatsExtensions.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(KillKillerAiActionConfig);

std::unique_ptr<AiAction> KillKillerAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<KillKillerAiAction>(target, *this);
}

// The controller is only looked up, not added as WeaponOwner::FindOrAdd does for the actions that
// bring their own weapon.
KillKillerAiAction::KillKillerAiAction(ISceneObject& owner, const KillKillerAiActionConfig& config)
    : ChaseTargetAiActionBase(owner, config,
                              ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(&owner)) {}

UnitPart::IUnit* KillKillerAiAction::NearestKiller() const {
    // A missing unit is passed on as null stats. The search measures from the owner's own
    // transform and leaves the tag filter to the helper.
    const InGameObjectIdProxy nearest = UnitPart::UnitStatsExtensions::NearestKiller(
        Unit() != nullptr ? Unit()->Stats() : nullptr, Target().transform().Position(), Config().ExcludeTags);
    // The cast gives null both for an empty result and for an object that is not a unit, so the
    // caller needs a single test.
    return dynamic_cast<UnitPart::IUnit*>(nearest.Value());
}

StepSequence KillKillerAiAction::Implementation() {
    // Drops whatever an earlier run still watched before the new choice, so finding no killer
    // leaves Killer() empty.
    Unwatch();
    UnitPart::IUnit* found = NearestKiller();
    if (found == nullptr) {
        co_return;
    }
    Watch(found->CurrentUnitProxy());
    SetSpeed(UnitPart::SpeedState::Run);
    while (true) {
        const UnitPart::IUnit* chased = Killer().Value();
        // Availability counts only on foot: a killer with a current car is still chased when
        // IsAvailable() is false. An empty handle ends the chase in either case.
        if (chased == nullptr || (chased->CurrentCar() == nullptr && !chased->IsAvailable())) {
            Exit();
            co_return;
        }
        // The active transform is read again for each leg, so the chase adapts when the killer
        // gets into or out of a car.
        const Engine::Vector3 at = UnitPart::UnitExtensions::GetActiveTransform(*chased).Position();
        HandOverWithinReach(at - Target().transform().Position(), Config().SqrDistanceToAttack, nullptr,
                            chased->CurrentObjectProxy());
        co_yield MoveExtensions::MoveByNavigation(Unit(), at, nullptr, std::nullopt, Config().MoveDelay);
    }
}

void KillKillerAiAction::OnWatchedUnavailable() {
    // Emptying the handle is what stops the coroutine: it is not ended here, but its next pass
    // finds no killer and calls Exit.
    Unwatch();
    TakeBack();
}

}  // namespace MainProject
