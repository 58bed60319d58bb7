/*
 * Keeps the level's districts and answers which district, hiding-spot group or crossing is nearest
 * to a position. Districts add themselves as they wake; their crossings are then stored in
 * pedestrianPoints and paired with crossings of the districts known so far. The nearest-crossing
 * searches read that stored map, while the district queries walk allDistricts and skip destroyed
 * entries.
 */
#include "citylife/waypoints/DistrictsManager.h"

#include <algorithm>
#include <limits>

#include "citylife/hiding/HideAndSeekZonesController.h"
#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(DistrictsManager);

namespace {

std::vector<Engine::Ref<DistrictWaypoint>> CrossingsOf(const District& district) {
    std::vector<Engine::Ref<DistrictWaypoint>> crossings;
    for (DistrictWaypoint* point : district.GetPedestrianPoints()) {
        crossings.emplace_back(point);
    }
    return crossings;
}

}  // namespace

void DistrictsManager::AddDistrict(District* district) {
    if (district == nullptr || std::find(allDistricts.begin(), allDistricts.end(),
                                         Engine::Ref<District>(district)) != allDistricts.end()) {
        return;
    }
    allDistricts.emplace_back(district);
    // A district removed and woken again keeps one entry of crossings.
    const auto known = std::find_if(pedestrianPoints.begin(), pedestrianPoints.end(),
                                    [district](const auto& entry) { return entry.first == district; });
    if (known != pedestrianPoints.end()) {
        known->second = CrossingsOf(*district);
    } else {
        pedestrianPoints.emplace_back(Engine::Ref<District>(district), CrossingsOf(*district));
    }
    // The map has to hold this district's crossings by the time another one registers, since links
    // are sought only when a district is added: the first finds no partner, the second can link to
    // the first.
    UpdateCustomLinks(district);
}

// Only allDistricts shrinks; the crossings entry stays, and AddDistrict refreshes it if the
// district returns.
void DistrictsManager::RemoveDistrict(District* district) {
    const auto found = std::find(allDistricts.begin(), allDistricts.end(), Engine::Ref<District>(district));
    if (found != allDistricts.end()) {
        allDistricts.erase(found);
    }
}

// A district is as near as its nearest waypoint, not its centre: with waypoints at squared
// distances 400 and 9 it beats one whose nearest is at 25. The earlier registered wins ties. When
// no district has a live waypoint, the first live district is returned, and null only without any.
District* DistrictsManager::GetClosetsDistrict(Engine::Vector3 point) const {
    District* closest = nullptr;
    District* first = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<District>& ref : allDistricts) {
        District* district = ref.Get();
        if (district == nullptr) {
            continue;
        }
        if (first == nullptr) {
            first = district;
        }
        for (const Engine::Ref<DistrictWaypoint>& waypoint : district->Waypoints) {
            if (waypoint.Get() == nullptr) {
                continue;
            }
            const float distance = (waypoint->Target().Position() - point).SqrMagnitude();
            if (distance < best) {
                best = distance;
                closest = district;
            }
        }
    }
    return closest != nullptr ? closest : first;
}

HideAndSeekZonesController* DistrictsManager::GetClosestHideAndSeekZone(Engine::Vector3 point) const {
    HideAndSeekZonesController* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<District>& ref : allDistricts) {
        const District* district = ref.Get();
        HideAndSeekZonesController* controller =
            district != nullptr ? district->HideAndSeekZonesController.Get() : nullptr;
        if (controller == nullptr) {
            continue;
        }
        // The distance is taken to the group's own transform, not to its single zones.
        const float distance = (controller->GetTransform().Position() - point).SqrMagnitude();
        if (distance < best) {
            best = distance;
            closest = controller;
        }
    }
    if (closest == nullptr) {
        Engine::Log::Error(NO_HIDING_ZONES_ERROR);
        // The fallback looks beyond the registered districts for a group anywhere in the scene, so
        // callers must still expect null.
        return Engine::Find::FirstObjectOfType<HideAndSeekZonesController>();
    }
    return closest;
}

// A waypoint listed by several districts belongs to the one registered first; a null point gives
// null.
District* DistrictsManager::GetDistrictOfPoint(const DistrictWaypoint* point) const {
    for (const Engine::Ref<District>& ref : allDistricts) {
        District* district = ref.Get();
        if (district != nullptr && point != nullptr &&
            std::find(district->Waypoints.begin(), district->Waypoints.end(), point) !=
                district->Waypoints.end()) {
            return district;
        }
    }
    return nullptr;
}

DistrictWaypoint* DistrictsManager::GetClosestPedestrian(const District* fromDistrict,
                                                         Engine::Vector3 position) const {
    // Unlike the automatic links, this search has no distance limit.
    return DistrictExtensions::ClosestInOtherDistricts(pedestrianPoints, fromDistrict, position,
                                                       std::numeric_limits<float>::infinity());
}

void DistrictsManager::UpdateCustomLinks(District* district) {
    if (district == nullptr) {
        return;
    }
    // Links made earlier are never revised: which crossings pair up depends on the wake order.
    for (DistrictWaypoint* crossing : district->GetPedestrianPoints()) {
        DistrictWaypoint* partner =
            DistrictExtensions::FindBestPointInOtherDistricts(*crossing, district, pedestrianPoints);
        // A partner that is already taken is passed over without trying the next nearest. If two
        // crossings of this district share the nearest partner, the first in waypoint order gets
        // it and the second gains no link here.
        if (partner != nullptr && partner->CustomLink() == nullptr) {
            // Both ends are set because SetCustomLink changes only its own side; the partner's
            // link also marks it as taken for later crossings.
            crossing->SetCustomLink(partner);
            partner->SetCustomLink(crossing);
        }
    }
}

}  // namespace MainProject
