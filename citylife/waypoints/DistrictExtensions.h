#pragma once

#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace MainProject {

class District;
class DistrictWaypoint;

/// Each registered district with its crossings, in registration order.
using DistrictPedestrianPoints =
    std::vector<std::pair<Engine::Ref<District>, std::vector<Engine::Ref<DistrictWaypoint>>>>;

struct DistrictExtensions {
    /// The crossing of a district other than `targetPointDistrict` nearest to `targetWaypoint` and
    /// within the auto-link distance (the first on ties); null when none is that close.
    static DistrictWaypoint* FindBestPointInOtherDistricts(const DistrictWaypoint& targetWaypoint,
                                                           const District* targetPointDistrict,
                                                           const DistrictPedestrianPoints& pointsMap);
};

}  // namespace MainProject
