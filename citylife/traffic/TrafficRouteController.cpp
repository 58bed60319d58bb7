#include "citylife/traffic/TrafficRouteController.h"

#include <limits>

#include "citylife/waypoints/WaypointBase.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(TrafficRouteController);

void TrafficRouteController::Awake() {
    if (!waypoints.empty()) {
        return;
    }
    for (WaypointBase* point : GetObject().GetComponentsInChildren<WaypointBase>()) {
        waypoints.emplace_back(point);
    }
}

WaypointBase* TrafficRouteController::GetClosestWayPoint(Engine::Vector3 position) const {
    WaypointBase* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<WaypointBase>& point : waypoints) {
        WaypointBase* candidate = point.Get();
        if (candidate == nullptr) {
            continue;
        }
        const float distance = (candidate->Target().Position() - position).SqrMagnitude();
        if (distance < closestDistance) {
            closest = candidate;
            closestDistance = distance;
        }
    }
    return closest;
}

}  // namespace MainProject
