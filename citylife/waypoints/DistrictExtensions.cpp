#include "citylife/waypoints/DistrictExtensions.h"

#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "platform/core/Transform.h"

namespace MainProject {

DistrictWaypoint* DistrictExtensions::FindBestPointInOtherDistricts(
    const DistrictWaypoint& targetWaypoint, const District* targetPointDistrict,
    const DistrictPedestrianPoints& pointsMap) {
    const Engine::Vector3 from = targetWaypoint.Target().Position();
    DistrictWaypoint* best = nullptr;
    float bestDistance = DistrictsManager::MAX_AUTO_LINK_DISTANCE_SQR;
    for (const auto& [district, crossings] : pointsMap) {
        if (district == targetPointDistrict) {
            continue;
        }
        for (const Engine::Ref<DistrictWaypoint>& ref : crossings) {
            DistrictWaypoint* point = ref.Get();
            if (point == nullptr) {
                continue;
            }
            const float distance = (point->Target().Position() - from).SqrMagnitude();
            // At most the limit, and strictly nearer than any earlier one.
            if (distance <= bestDistance && (best == nullptr || distance < bestDistance)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace MainProject
