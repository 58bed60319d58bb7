#pragma once

#include <optional>

namespace MainProject {

/// When a walk over the navigation mesh counts as arrived. Both limits are compared with the squared
/// horizontal distance (x and z only) from the unit to a corner, so 0.66 is reached within about 0.81
/// world units and 0.8 within about 0.89.
struct NavigationParams {
    /// World units; when set, the target is first moved to the nearest mesh point within this radius
    /// (and kept where it is when there is none).
    std::optional<float> TargetSampleDistance;
    float ReachDistance = 0.66f;       ///< squared world units, arrival limit for the last corner
    float CornerReachDistance = 0.8f;  ///< squared world units, arrival limit for every other corner
};

}  // namespace MainProject
