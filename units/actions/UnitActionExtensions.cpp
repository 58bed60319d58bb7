/*
 * Two entry points check their own preconditions, then share one loop that runs the actions in
 * order. A null entry is logged and skipped, so the rest still apply.
 */
#include "units/actions/UnitActionExtensions.h"

#include "frame/units/IUnit.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Log.h"
#include "units/actions/UnitAction.h"

namespace MainProject::UnitPart {

namespace {

void ApplyAll(IUnit& unit, UnitActionExtensions::Actions actions) {
    for (const UnitAction* action : actions) {
        if (action == nullptr) {
            Engine::Log::Error(UnitActionExtensions::EMPTY_ACTION_ERROR);
            continue;
        }
        action->Apply(unit);
    }
}

}  // namespace

void UnitActionExtensions::Apply(IUnit* unit, Actions actions) {
    // Life is checked once, before the loop, so an action that kills the unit does not stop those
    // after it.
    if (unit == nullptr || actions.empty() || !unit->IsAlive()) {
        return;
    }
    ApplyAll(*unit, actions);
}

void UnitActionExtensions::Apply(const UnitIdProxy& handle, Actions actions) {
    IUnit* unit = handle.Value();
    if (unit == nullptr || actions.empty()) {
        return;
    }
    ApplyAll(*unit, actions);
}

}  // namespace MainProject::UnitPart
