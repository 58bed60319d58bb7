#pragma once

#include <string>
#include <vector>

#include "levelscript/guidance/WaypointRouteSearch.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace MainProject {

class WaypointBase;

/// The route guide: steers the destination arrow along the town's waypoint graph. It keeps the
/// shortest chain of linked waypoints from the player to the waypoint nearest the target and a marker
/// about a metre ahead of the player along it, so the arrow points down the road rather than through
/// the houses.
class GPSController : public Engine::Component {
public:
    /// Name of the marker object the arrow points at.
    static constexpr const char* MARKER_NAME = "TargetTransform";

    std::vector<Engine::Ref<WaypointBase>> Waypoints;  ///< the graph; empty: every waypoint below
    float checkRebuildDelay = 0.3f;        ///< seconds of game time between two route searches, >= 0
    float sqrDistanceToNextPoint = 60.0f;  ///< squared metres to the next waypoint that count as reached

    template <class V>
    void VisitFields(V& visit) {
        visit("Waypoints", Waypoints);
        visit("checkRebuildDelay", checkRebuildDelay);
        visit("sqrDistanceToNextPoint", sqrDistanceToNextPoint);
    }

    void Awake() override;
    void Update() override;

    /// Starts guiding to `target` (null stops); the arrow points at the marker from now on.
    void StartGPSToTransfrom(Engine::Transform* target);
    /// Stops guiding and hides the arrow.
    void StopGPSToTransform();

    /// The entry of `Waypoints` nearest `point` (the first on ties), or null.
    WaypointBase* ClosestWaypoint(Engine::Vector3 point) const;

    Engine::Transform* Target() const;
    /// The marker, made when the controller wakes.
    Engine::Transform* Marker() const;
    /// The current route, nearest the player first.
    const std::vector<Engine::Ref<WaypointBase>>& ActivePath() const { return activePath; }
    int ActivePointIndex() const { return activePointIndex; }
    /// The route's waypoint names in order, for the run report.
    std::vector<std::string> RouteNames() const;

private:
    void BuildPath(WaypointBase* start);
    /// Moves the marker for a player at `position`.
    void PlaceMarker(Engine::Vector3 position);

    Engine::Ref<Engine::SceneObject> gpsTarget;
    Engine::Ref<WaypointBase> targetPoint;
    std::vector<Engine::Ref<WaypointBase>> activePath;
    std::vector<WaypointBase*> found;  // the search's answer, reused
    float nextRebuildPathTime = 0;
    int activePointIndex = 0;
    Engine::Ref<Engine::SceneObject> marker;
    WaypointRouteSearch search;
};

}  // namespace MainProject
