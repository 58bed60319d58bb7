#pragma once

#include "platform/core/math/Vector3.h"

namespace MainProject {

/// Where a fleeing unit runs, away from a threat: the mesh point near the spot `escapeRange` ahead,
/// else the first point of the recursive probe, else the point mirrored through the threat.
struct FlightDestination {
    /// `difference` is the unit's position less the threat's.
    static Engine::Vector3 Choose(Engine::Vector3 unitPosition, Engine::Vector3 threatPosition,
                                  float escapeRange, float sampleDistance);
    /// Probe rounds of the recursive search.
    static constexpr int SEARCH_DEPTH = 3;
};

}  // namespace MainProject
