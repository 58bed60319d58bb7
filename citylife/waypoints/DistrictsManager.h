#pragma once

#include <vector>

#include "citylife/waypoints/DistrictExtensions.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class District;
class DistrictWaypoint;
class HideAndSeekZonesController;

/// The level's districts, registered as they wake. It links each district's crossings to the nearest
/// crossing of a neighbouring district, so walkers can pass from one to the next, and answers which
/// district and which hiding-spot group lie closest.
class DistrictsManager : public Engine::Component {
public:
    /// The largest squared distance (20 m) over which crossings of two districts are linked.
    static constexpr float MAX_AUTO_LINK_DISTANCE_SQR = 400.0f;
    static constexpr const char* NO_HIDING_ZONES_ERROR =
        "Вставьте зону пряток внутрь соответствующего дистрикта!!!!";

    template <class V>
    void VisitFields(V&) {}

    /// Appends a district not yet registered, stores its crossings and links them.
    void AddDistrict(District* district);
    /// Forgets the district; its crossings and links stay.
    void RemoveDistrict(District* district);

    /// The district owning the waypoint nearest to the point; the first registered one when no
    /// district has waypoints; null when none is registered.
    District* GetClosetsDistrict(Engine::Vector3 point) const;
    /// The hiding-spot group of the district whose group lies nearest to the point. When no district
    /// has one, logs an error and answers with the first group of the scenes (or null).
    MainProject::HideAndSeekZonesController* GetClosestHideAndSeekZone(Engine::Vector3 point) const;
    /// The first registered district listing the waypoint, or null.
    District* GetDistrictOfPoint(const DistrictWaypoint* point) const;
    /// The crossing of any district but `fromDistrict` nearest to the position, or null.
    DistrictWaypoint* GetClosestPedestrian(const District* fromDistrict, Engine::Vector3 position) const;
    /// Links each crossing of the district to the nearest free crossing of another district in reach.
    void UpdateCustomLinks(District* district);

    const std::vector<Engine::Ref<District>>& AllDistricts() const { return allDistricts; }
    const DistrictPedestrianPoints& PedestrianPoints() const { return pedestrianPoints; }

private:
    std::vector<Engine::Ref<District>> allDistricts;
    DistrictPedestrianPoints pedestrianPoints;
};

}  // namespace MainProject
