#pragma once

#include <memory>
#include <vector>

#include "citylife/traffic/TrafficManager.h"
#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Testing {

/// A one-way traffic route through `points` (each linked to the next) under a switched-off traffic
/// manager, and a level context made after them, since the context takes the level's traffic as it
/// is made.
inline void MakeTrafficRoute(const std::vector<Engine::Vector3>& points) {
    Engine::SceneObject& route = Engine::SceneObject::Create("Route");
    MainProject::WaypointBase* previous = nullptr;
    for (const Engine::Vector3& at : points) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Point", &route.GetTransform());
        object.GetTransform().SetPosition(at);
        auto& point = object.AddComponent<MainProject::WaypointBase>();
        if (previous != nullptr) {
            previous->AddActiveLink(&point);
        }
        previous = &point;
    }
    route.AddComponent<MainProject::TrafficRouteController>();
    Engine::SceneObject::Create("Traffic").AddComponent<MainProject::TrafficManager>().SetEnabled(false);
    MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
}

}  // namespace Testing
