#pragma once

#include "citylife/waypoints/WaypointBase.h"

namespace MainProject {

/// A waypoint with a whole-number weight and its share in percent, for tools that list choices.
struct WaypointInfo {
    static constexpr int DEFAULT_WEIGHT = 100;

    explicit WaypointInfo(WaypointBase* waypoint, int weight = DEFAULT_WEIGHT)
        : Waypoint(waypoint), Weight(weight) {}

    void SetWeightPercent(float value) { WeightPercent = value; }

    Engine::Ref<WaypointBase> Waypoint;
    int Weight = DEFAULT_WEIGHT;
    float WeightPercent = 0.0f;  ///< 0..100
};

}  // namespace MainProject
