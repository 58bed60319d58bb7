/*
 * Finds the closest unit to a point, either among registered units with given tags or among
 * handles the caller supplies. Both forms filter with the same test, measure at the active
 * transform and answer the winner's current handle, null when no unit qualified.
 */
#include "frame/helpers/DistanceExtensions.h"
#include "frame/helpers/NearestSearch.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "units/UnitExtensions.h"

// The unit forms of the frame's nearest-thing searches: a unit is measured at its active transform,
// its car while it drives, and cars belong above the frame.

namespace Helpers {

using MainProject::UnitPart::IUnit;
using MainProject::UnitPart::UnitExtensions;
using MainProject::UnitPart::UnitIdProxy;

namespace {

// A seated unit counts even when its own `IsAvailable` is false, because the car then stands for
// it.
bool TakesPart(const IUnit& unit) {
    return unit.IsAvailable() || unit.CurrentCar() != nullptr;
}

}  // namespace

UnitIdProxy DistanceExtensions::GetClosestUnit(Engine::Vector3 fromPosition, Tags tags) {
    MainProject::InGameContainer* registry = Registry();
    // With no tags the answer is the null handle; an empty list doesn't widen the search to all
    // units.
    if (registry == nullptr || tags.empty()) {
        return {};
    }
    NearestSearch<IUnit> nearest{fromPosition};
    registry->DoForEach(
        [&nearest](IUnit& unit) {
            if (TakesPart(unit)) {
                nearest.Offer(unit, UnitExtensions::GetActiveTransform(unit).Position());
            }
        },
        tags);
    return nearest.best != nullptr ? nearest.best->CurrentUnitProxy() : UnitIdProxy();
}

UnitIdProxy DistanceExtensions::GetClosestUnit(Engine::Vector3 fromPosition,
                                               std::span<const UnitIdProxy> handles) {
    NearestSearch<IUnit> nearest{fromPosition};
    for (const UnitIdProxy& handle : handles) {
        IUnit* unit = handle.Value();
        // A handle that no longer resolves is skipped, so callers may pass lists that have gone
        // stale.
        if (unit != nullptr && TakesPart(*unit)) {
            nearest.Offer(*unit, UnitExtensions::GetActiveTransform(*unit).Position());
        }
    }
    return nearest.best != nullptr ? nearest.best->CurrentUnitProxy() : UnitIdProxy();
}

}  // namespace Helpers
