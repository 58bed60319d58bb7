/*
 * Pursues the closest unit carrying the wanted tag, chosen once per run. While the coroutine moves
 * in short legs, it attacks within reach, withdraws the attack beyond it and counts the legs spent
 * too far away. Two subscriptions on the target handle work alongside it: death plays an emotion,
 * and unavailability empties the handle so that the next pass exits. Every way out goes through
 * ClearTarget, which removes those subscriptions.
 */
#include "citylife/ai/actions/PursueWantedAIAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/AttackTarget.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/helpers/DistanceExtensions.h"
#include "frame/ids/ISceneObject.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/UnitExtensions.h"
#include "units/actions/EmotionConfig.h"
#include "units/actions/EmotionExtensions.h"
#include "units/movement/IUnitMoveController.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(PursueWantedAIActionConfig);

std::unique_ptr<AiAction> PursueWantedAIActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<PursueWantedAIAction>(target, *this);
}

// The wanted tag is read once, here. Without a game config it stays null, and each run then ends
// before searching.
PursueWantedAIAction::PursueWantedAIAction(ISceneObject& owner, const PursueWantedAIActionConfig& config)
    : AiActionUnitBase(owner, config),
      weaponController(ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(&owner)),
      wantedTags{Game::GameConfig != nullptr ? Game::GameConfig->WantedTag : nullptr} {}

PursueWantedAIAction::~PursueWantedAIAction() {
    // The subscriptions hold this object's address, so they must be gone before it is.
    ClearTarget();
}

namespace {

// A unit in a car counts as pursued even when it is not available; on foot it has to be available.
bool IsStillPursued(const UnitPart::UnitIdProxy& handle) {
    const UnitPart::IUnit* unit = handle.Value();
    return unit != nullptr && (unit->CurrentCar() != nullptr || unit->IsAvailable());
}

}  // namespace

StepSequence PursueWantedAIAction::Implementation() {
    ClearTarget();
    timeOnOutOfRange = 0.0f;
    if (wantedTags[0] == nullptr) {
        co_return;
    }
    target = Helpers::DistanceExtensions::GetClosestUnit(Target().transform().Position(), wantedTags);
    if (target.Value() == nullptr) {
        // A handle that resolves to nothing is replaced by an empty one, so nothing is left for
        // ClearTarget to unsubscribe from.
        target = {};
        co_return;
    }
    target.OnChangeIsAvailable().Subscribe(this, &PursueWantedAIAction::OnTargetAvailability);
    target.OnDead().Subscribe(this, &PursueWantedAIAction::OnTargetDead);
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(UnitPart::SpeedState::Run);
    }
    while (true) {
        // Checked on every pass because the handlers can empty the handle while the coroutine is
        // suspended in a leg.
        if (!IsStillPursued(target)) {
            Exit();
            co_return;
        }
        const UnitPart::IUnit& pursued = *target.Value();
        const Engine::Vector3 at = UnitPart::UnitExtensions::GetActiveTransform(pursued).Position();
        direction = at - Target().transform().Position();
        distance = direction.Magnitude();
        if (distance < Config().DistanceToAttack) {
            AttackTarget::Set(weaponController.Get(), direction, pursued.CurrentObjectProxy());
        } else {
            if (distance > Config().MinDistanceToStop) {
                // Time is counted as one MoveDelay per pass, not measured. With the defaults 0.55
                // and 2.0, the count goes 0.55, 1.10, 1.65, 2.20, so the fourth far pass in a row
                // gives up.
                timeOnOutOfRange += Config().MoveDelay;
                if (timeOnOutOfRange >= Config().MinTimeToStop) {
                    Exit();
                    co_return;
                }
            } else {
                // Passes at a middle distance, from 4 to 25 units by default, start the count
                // again.
                timeOnOutOfRange = 0.0f;
            }
            // Out of reach the weapon controller loses its target, though the chase itself goes
            // on.
            AttackTarget::Clear(weaponController.Get());
        }
        co_yield MoveExtensions::MoveByNavigation(Unit(), at, nullptr, std::nullopt, Config().MoveDelay);
    }
}

StepSequence PursueWantedAIAction::InterruptImplementation() {
    // This function is not a coroutine, so Exit runs at the call itself, before the returned
    // sequence takes its first step.
    Exit();
    return StandStill();
}

void PursueWantedAIAction::ClearTarget() {
    // Unsubscribing has to come first, because the handle is the way to its own events. An empty
    // handle is skipped, which makes repeated calls harmless.
    if (!target.IsNull()) {
        target.OnChangeIsAvailable().UnsubscribeAll(this);
        target.OnDead().UnsubscribeAll(this);
    }
    target = {};
}

// Reached from the loop, an interrupt, a reset and Dispose, possibly more than once per run, so
// each step allows for a missing controller or target.
void PursueWantedAIAction::Exit() {
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(UnitPart::SpeedState::Normal);
    }
    ClearTarget();
    AttackTarget::Clear(weaponController.Get());
}

// Only plays the emotion; letting the target go is left to the availability handler or the loop.
void PursueWantedAIAction::OnTargetDead(const UnitPart::UnitIdProxy&, const InGameObjectIdProxy&) {
    UnitPart::EmotionExtensions::PlayEmotion(Unit(), Config().KillEmotion);
}

// Stops the attack at once instead of waiting for the leg to end. The running speed stays until
// the next pass calls Exit.
void PursueWantedAIAction::OnTargetAvailability(const UnitPart::UnitIdProxy&, bool available) {
    if (!available) {
        ClearTarget();
        AttackTarget::Clear(weaponController.Get());
    }
}

}  // namespace MainProject
