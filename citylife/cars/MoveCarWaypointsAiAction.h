#pragma once

#include "citylife/ai/AiActionCarBase.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class TrafficRouteController;
class WaypointBase;

/// Drives a car along the level's traffic route, from waypoint to waypoint.
class MoveCarWaypointsAiActionConfig : public AiActionCarBaseConfig {
public:
    float DistanceToChangePoint = 4.0f;  ///< closer than this to its next waypoint, the car heads on, m
    float CarMovementDelay = 0.12f;      ///< game seconds between two input updates
    /// Above this speed the car coasts in neutral until it is slower again, so that it can still take
    /// the turns of its route; 0 lets it speed up for ever, m/s
    float MaxSpeed = 0.0f;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("DistanceToChangePoint", DistanceToChangePoint);
        visit("CarMovementDelay", CarMovementDelay);
        visit("MaxSpeed", MaxSpeed);
    }
};

/// Steers toward the next waypoint through the car's input; on reaching it, or on going past it along
/// the way from the point last passed, picks the following one, never straight back to the one just
/// left. Ends at a dead end, leaving the input as it was.
class MoveCarWaypointsAiAction : public AiActionCarBase<MoveCarWaypointsAiActionConfig> {
public:
    MoveCarWaypointsAiAction(ISceneObject& target, const MoveCarWaypointsAiActionConfig& config);

    bool CanBeInterrupted() const override { return true; }

    /// The waypoint last passed and the one driven to; null before the first run and at a dead end.
    WaypointBase* ClosestPoint() const { return closestPoint.Get(); }
    WaypointBase* NextPoint() const { return nextPoint.Get(); }

protected:
    StepSequence Implementation() override;

private:
    /// The level traffic's route, or null while the level has none.
    static TrafficRouteController* FindRoute();
    /// Whether the position lies beyond the next point, seen along the way to it.
    bool HasPassed(Engine::Vector3 position) const;

    Engine::Ref<TrafficRouteController> trafficRouteController;
    Engine::Ref<WaypointBase> closestPoint;
    Engine::Ref<WaypointBase> nextPoint;
    Engine::Vector3 difference;
    Engine::Vector3 direction;
};

}  // namespace MainProject
