#pragma once

namespace MainProject::UnitPart {

/// The moods a unit's stats answer for; authored data refers to them by number.
enum class UnitStatType {
    NoN = 0,
    Fear = 100,
    Pleasure = 110,
};

}  // namespace MainProject::UnitPart
