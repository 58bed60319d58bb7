#pragma once

#include <vector>

#include "citylife/citizens/CitizensSpawnZoneBase.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "frame/helpers/SphericalBounds.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class HideAndSeekZonesController;

/// A part of the town: its pedestrian waypoints, its citizen spawn zones and its hiding spots. It
/// registers with the level's districts manager when it wakes.
class District : public Engine::Component {
public:
    /// Authored, or every district waypoint below the district when left empty.
    std::vector<Engine::Ref<DistrictWaypoint>> Waypoints;
    /// Authored, or every spawn zone below the district when left empty.
    std::vector<Engine::Ref<CitizensSpawnZoneBase>> SpawnZones;
    /// The first hiding-spot group below the district, found when it wakes; may be null.
    Engine::Ref<MainProject::HideAndSeekZonesController> HideAndSeekZonesController;
    /// The sphere around all its spawn zones.
    Helpers::SphericalBounds SphericalBounds;

    template <class V>
    void VisitFields(V& visit) {
        visit("Waypoints", Waypoints);
        visit("SpawnZones", SpawnZones);
    }

    void Awake() override;

    /// The crossings among its waypoints, in waypoint order.
    std::vector<DistrictWaypoint*> GetPedestrianPoints() const;
    /// Its waypoint nearest to the position (the first on ties), or null without waypoints.
    DistrictWaypoint* GetClosestPoint(Engine::Vector3 position) const;
    void UpdateSphericalBounds();
    /// The district waypoints of its object and active descendants, in hierarchy order.
    std::vector<Engine::Ref<DistrictWaypoint>> GenerateWaypoints() const;
    /// The spawn zones of its object and active descendants, in hierarchy order.
    std::vector<Engine::Ref<CitizensSpawnZoneBase>> GenerateSpawnZones() const;
};

}  // namespace MainProject
