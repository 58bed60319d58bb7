/*
 * Finds the nearest crossing outside a given district. FindBestPointInOtherDistricts adds the
 * auto-link distance as a limit and leaves the search to ClosestInOtherDistricts.
 */
#include "citylife/waypoints/DistrictExtensions.h"

#include <cmath>
#include <limits>

#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "platform/core/Transform.h"

namespace MainProject {

DistrictWaypoint* DistrictExtensions::FindBestPointInOtherDistricts(
    const DistrictWaypoint& targetWaypoint, const District* targetPointDistrict,
    const DistrictPedestrianPoints& pointsMap) {
    // At most the limit: strictly below the next float up.
    const float limit =
        std::nextafter(DistrictsManager::MAX_AUTO_LINK_DISTANCE_SQR, std::numeric_limits<float>::infinity());
    return ClosestInOtherDistricts(pointsMap, targetPointDistrict, targetWaypoint.Target().Position(), limit);
}

DistrictWaypoint* DistrictExtensions::ClosestInOtherDistricts(const DistrictPedestrianPoints& pointsMap,
                                                              const District* excluded,
                                                              Engine::Vector3 position, float limitSqr) {
    DistrictWaypoint* closest = nullptr;
    for (const auto& [district, crossings] : pointsMap) {
        if (district == excluded) {
            continue;
        }
        // The limit carries over from district to district, shrinking to the best squared distance
        // so far. Starting at 100, a crossing at 64 lowers it to 64; in a later district one at 64
        // is then ignored and one at 49 replaces it.
        if (DistrictWaypoint* nearer = WaypointBase::Closest(crossings, position, limitSqr)) {
            closest = nearer;
        }
    }
    return closest;
}

}  // namespace MainProject
