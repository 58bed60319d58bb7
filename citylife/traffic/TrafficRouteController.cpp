/*
 * Holds the waypoints that TrafficManager picks its spawn points from, and finds the nearest one
 * to a position.
 */
#include "citylife/traffic/TrafficRouteController.h"

#include <limits>

#include "citylife/waypoints/WaypointBase.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(TrafficRouteController);

void TrafficRouteController::Awake() {
    // An authored list is kept whole: waypoints below the object that it leaves out are not added.
    if (!waypoints.empty()) {
        return;
    }
    for (WaypointBase* point : GetObject().GetComponentsInChildren<WaypointBase>()) {
        waypoints.emplace_back(point);
    }
}

WaypointBase* TrafficRouteController::GetClosestWayPoint(Engine::Vector3 position) const {
    float best = std::numeric_limits<float>::infinity();
    return WaypointBase::Closest(waypoints, position, best);
}

}  // namespace MainProject
