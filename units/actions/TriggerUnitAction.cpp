/*
 * Applies a list of actions when something enters a trigger volume. Entry first passes a gate
 * chosen by `triggerMode`, then `targetMode` picks who receives the actions. The two choices are
 * independent: a crate set as the custom object can trigger actions on the player's unit.
 */
#include "units/actions/TriggerUnitAction.h"

#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/UnitObject.h"
#include "units/actions/UnitAction.h"
#include "units/actions/UnitActionExtensions.h"
#include "units/control/UserUnitController.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(TriggerUnitAction);

namespace {

const UserUnitController* UserUnits() {
    return InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController : nullptr;
}

}  // namespace

void TriggerUnitAction::Awake() {
    ownCollider = GetObject().GetComponent<Engine::Collider>();
}

void TriggerUnitAction::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject& entered = other.GetObject();
    // A refused entry returns before the `doOnce` step, so it doesn't use up the trigger.
    if (!PassesGate(entered)) {
        return;
    }
    ApplyActions(entered);
    if (doOnce) {
        if (Engine::Collider* shape = ownCollider.Get()) {
            shape->SetEnabled(false);
        }
    }
}

bool TriggerUnitAction::PassesGate(Engine::SceneObject& entered) const {
    switch (triggerMode) {
        case TriggerMode::AnyUnit:
            return entered.GetComponent<IUnit>() != nullptr;
        case TriggerMode::CustomObject:
            // Compared by address, so a collider on a child of the wanted object doesn't match. An
            // empty reference matches nothing.
            return customTriggerObject.Get() == &entered;
        case TriggerMode::UserUnit: {
            const UserUnitController* user = UserUnits();
            return user != nullptr && user->Current().GetUnitSceneObject() == &entered;
        }
    }
    // Reached only when the mode holds a value outside the enum; nothing passes then.
    return false;
}

void TriggerUnitAction::ApplyActions(Engine::SceneObject& entered) const {
    switch (targetMode) {
        case TargetMode::UserUnit:
            if (const UserUnitController* user = UserUnits()) {
                UnitActionExtensions::Apply(user->Current().Unit, onEnterActions);
            }
            break;
        case TargetMode::CustomUnit:
            // The cast selects the unit form of `Apply`, and an empty reference stays null through
            // it.
            UnitActionExtensions::Apply(static_cast<IUnit*>(customTargetUnit.Get()), onEnterActions);
            break;
        case TargetMode::EnteredUnit:
            // Null when a custom object without a unit set off the trigger.
            UnitActionExtensions::Apply(entered.GetComponent<IUnit>(), onEnterActions);
            break;
    }
}

}  // namespace MainProject::UnitPart
