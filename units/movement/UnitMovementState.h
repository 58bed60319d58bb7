#pragma once

namespace MainProject::UnitPart {

/// What a unit's body is doing besides walking. The numbers are the authored values.
enum class UnitMovementState {
    Default = 0,
    Climbing = 100,
};

}  // namespace MainProject::UnitPart
