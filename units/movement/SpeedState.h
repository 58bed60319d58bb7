#pragma once

namespace MainProject::UnitPart {

/// Which of a unit's two speeds its locomotion uses. The numbers are the authored values.
enum class SpeedState {
    Normal = 0,
    Run = 10,
};

}  // namespace MainProject::UnitPart
