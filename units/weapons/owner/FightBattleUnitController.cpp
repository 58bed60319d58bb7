/*
 * Keeps a two-state battle flag from the distance to the closest listed unit, measured afresh in
 * each update. Listeners hear the changes, while other code can poll the flag.
 */
#include "units/weapons/owner/FightBattleUnitController.h"

#include "frame/helpers/DistanceExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::WeaponPart {

TOWNHOLD_COMPONENT(FightBattleUnitController);

void FightBattleUnitController::SetOnBattle(bool value) {
    // Stored before the event, so a listener that asks OnBattle() already reads the new state.
    onBattle = value;
    OnBattleStateChanged.Raise(value);
}

void FightBattleUnitController::Update() {
    const Engine::Vector3 position = GetTransform().Position();
    const UnitPart::IUnit* closest =
        targets.empty() ? nullptr : Helpers::DistanceExtensions::GetClosestUnit(position, targets).Value();
    if (closest == nullptr) {
        if (onBattle) {
            SetOnBattle(false);
        }
        return;
    }
    const float sqrDistance = (closest->transform().Position() - position).SqrMagnitude();
    // With the defaults 25 and 35, a squared distance of 30 changes nothing, so a unit hovering
    // near the border does not flicker between states.
    if (!onBattle && sqrDistance < sqrDistanceToEnter) {
        SetOnBattle(true);
    } else if (onBattle && sqrDistance > sqrDistanceToExit) {
        SetOnBattle(false);
    }
}

}  // namespace MainProject::WeaponPart
