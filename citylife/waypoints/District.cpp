/*
 * Gathers a district's waypoints, spawn zones and hiding spots when it wakes and registers it with
 * the DistrictsManager. Lists that were authored stay as they are; empty ones are filled from the
 * hierarchy. The waypoint queries then work on the stored list, and the bounding sphere is
 * computed from the spawn zones.
 */
#include "citylife/waypoints/District.h"

#include <limits>

#include "citylife/hiding/HideAndSeekZonesController.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "frame/context/InGameContext.h"
#include "frame/helpers/SphericalBoundsExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(District);

namespace {

template <class T>
std::vector<Engine::Ref<T>> ComponentsBelow(const Engine::SceneObject& root) {
    std::vector<Engine::Ref<T>> found;
    for (T* component : root.GetComponentsInChildren<T>(false)) {
        found.emplace_back(component);
    }
    return found;
}

}  // namespace

void District::Awake() {
    if (Waypoints.empty()) {
        Waypoints = GenerateWaypoints();
    }
    if (SpawnZones.empty()) {
        SpawnZones = GenerateSpawnZones();
    }
    // Registration comes after the waypoints are filled, because AddDistrict reads the crossings
    // and links them to other districts at once.
    if (InGameContext::Current != nullptr && InGameContext::Current->DistrictsManager != nullptr) {
        InGameContext::Current->DistrictsManager->AddDistrict(this);
    }
    // The field has the same name as its class, so the type needs its namespace here.
    HideAndSeekZonesController = GetComponentInChildren<MainProject::HideAndSeekZonesController>();
    UpdateSphericalBounds();
}

std::vector<DistrictWaypoint*> District::GetPedestrianPoints() const {
    // The fallback list is built for this call only and is not stored, so Awake still finds
    // Waypoints empty and fills it itself.
    std::vector<DistrictWaypoint*> crossings;
    // Before the district wakes its list may still be empty: its children's waypoints count then.
    const std::vector<Engine::Ref<DistrictWaypoint>> found =
        Waypoints.empty() ? GenerateWaypoints() : Waypoints;
    for (const Engine::Ref<DistrictWaypoint>& ref : found) {
        DistrictWaypoint* point = ref.Get();
        if (point != nullptr && point->IsPedestrianCrossing()) {
            crossings.push_back(point);
        }
    }
    return crossings;
}

DistrictWaypoint* District::GetClosestPoint(Engine::Vector3 position) const {
    float best = std::numeric_limits<float>::infinity();
    return WaypointBase::Closest(Waypoints, position, best);
}

// The sphere is a snapshot: after a change to SpawnZones or a move of a zone it must be computed
// again. Destroyed zones are left out.
void District::UpdateSphericalBounds() {
    std::vector<const Helpers::IHasSphericalBounds*> zones;
    for (const Engine::Ref<CitizensSpawnZoneBase>& zone : SpawnZones) {
        if (zone.Get() != nullptr) {
            zones.push_back(zone.Get());
        }
    }
    SphericalBounds = Helpers::SphericalBoundsExtensions::SphericalBoundsAround(zones);
}

std::vector<Engine::Ref<DistrictWaypoint>> District::GenerateWaypoints() const {
    return ComponentsBelow<DistrictWaypoint>(GetObject());
}

std::vector<Engine::Ref<CitizensSpawnZoneBase>> District::GenerateSpawnZones() const {
    return ComponentsBelow<CitizensSpawnZoneBase>(GetObject());
}

}  // namespace MainProject
