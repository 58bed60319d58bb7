#pragma once

namespace MainProject {

/// From which side an obstacle may be climbed. The numbers are the authored values.
enum class ClimbDirection {
    BothDirections = 0,
    Forward = 1,   ///< only from behind its crossing axis, so the climber moves along it
    Backward = 2,  ///< only from in front of it
};

}  // namespace MainProject
