#pragma once

#include <span>

namespace MainProject::UnitPart {

class IUnit;
class UnitAction;
class UnitIdProxy;

/// Applies authored lists of unit actions, in list order.
struct UnitActionExtensions {
    using Actions = std::span<const UnitAction* const>;

    static constexpr const char* EMPTY_ACTION_ERROR = "Unit action list holds an empty entry; it is skipped";

    /// Nothing for a null unit, an empty list or a unit that is not alive.
    static void Apply(IUnit* unit, Actions actions);
    /// Nothing for a null handle, one gone empty, or an empty list; it does not ask whether the unit
    /// is alive.
    static void Apply(const UnitIdProxy& handle, Actions actions);
};

}  // namespace MainProject::UnitPart
