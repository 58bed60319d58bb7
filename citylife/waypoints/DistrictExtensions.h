#pragma once

#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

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
    /// The crossing of a district other than `excluded` nearest to `position` and strictly nearer than
    /// `limitSqr` (a squared distance), the first on ties; null when none is.
    static DistrictWaypoint* ClosestInOtherDistricts(const DistrictPedestrianPoints& pointsMap,
                                                     const District* excluded, Engine::Vector3 position,
                                                     float limitSqr);
};

}  // namespace MainProject
