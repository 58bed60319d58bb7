#pragma once

#include "citylife/ai/AiActionUnitBase.h"
#include "platform/core/Ref.h"
#include "units/movement/SpeedState.h"

namespace MainProject {

class WaypointBase;

/// Strolling from waypoint to waypoint of the nearest district, never turning straight back unless
/// that is the only way on. It does not end by itself while the points lead on.
class MoveToDistrictPointsAiActionConfig : public AiActionUnitBaseConfig {
public:
    float Range = 0.9f;  ///< the largest horizontal offset from each waypoint, world units
    UnitPart::SpeedState SpeedState = UnitPart::SpeedState::Normal;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("Range", Range);
        visit("SpeedState", SpeedState);
    }
};

class MoveToDistrictPointsAiAction : public AiActionUnitBase<MoveToDistrictPointsAiActionConfig> {
public:
    using AiActionUnitBase::AiActionUnitBase;

    bool CanBeInterrupted() const override { return true; }
    void Dispose() override { lastVisitedWayPoint = nullptr; }
    /// The waypoint the walk came from, or null.
    WaypointBase* LastVisitedWayPoint() const { return lastVisitedWayPoint.Get(); }

protected:
    StepSequence Implementation() override;

private:
    Engine::Ref<WaypointBase> lastVisitedWayPoint;
};

}  // namespace MainProject
