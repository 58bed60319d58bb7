#pragma once

#include "citylife/ai/EstimationUnitBase.h"
#include "platform/core/Ref.h"

namespace MainProject {

class HideAndSeekZonesController;

/// How near the closest hiding spot is that is free or already the unit's own.
class DistanceToHideZoneEstimationConfig : public EstimationUnitBaseConfig {
public:
    /// Score by distance in metres, limited to 0..1.
    Engine::AnimationCurve DistanceCurve = Engine::AnimationCurve::EaseInOut(0, 1, 5, 0);

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("DistanceCurve", DistanceCurve);
    }
};

/// Looks only at the hiding spots of the district that was closest when the estimation was made; 0 in
/// a level without hiding spots.
class DistanceToHideZoneEstimation : public EstimationUnitBase<DistanceToHideZoneEstimationConfig> {
public:
    DistanceToHideZoneEstimation(ISceneObject& target, const DistanceToHideZoneEstimationConfig& config);

    void EvaluateScore() override;

private:
    Engine::Ref<HideAndSeekZonesController> hideZonesController;
};

}  // namespace MainProject
