#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class WaypointBase;

/// The level's driving route: the waypoints traffic cars go from and to.
class TrafficRouteController : public Engine::Component {
public:
    /// Without authored waypoints, takes every waypoint of its object and its active descendants, in
    /// hierarchy order.
    void Awake() override;

    const std::vector<Engine::Ref<WaypointBase>>& Waypoints() const { return waypoints; }
    void SetWaypoints(std::vector<Engine::Ref<WaypointBase>> points) { waypoints = std::move(points); }

    /// The waypoint nearest to the position (the first one on ties); null when the route has none.
    WaypointBase* GetClosestWayPoint(Engine::Vector3 position) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("waypoints", waypoints);
    }

private:
    std::vector<Engine::Ref<WaypointBase>> waypoints;
};

}  // namespace MainProject
