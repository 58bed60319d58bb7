#pragma once

#include "citylife/ai/Estimation.h"

namespace MainProject {

/// How near the player's unit is.
class DistanceToUserEstimationConfig : public EstimationConfig {
public:
    /// Score by distance in metres, limited to 0..1.
    Engine::AnimationCurve DistanceCurve = Engine::AnimationCurve::EaseInOut(0, 1, 20, 0);

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("DistanceCurve", DistanceCurve);
    }
};

/// 0 while the player has no available unit.
class DistanceToUserEstimation : public EstimationWithConfig<DistanceToUserEstimationConfig> {
public:
    using EstimationWithConfig::EstimationWithConfig;

    void EvaluateScore() override;
};

}  // namespace MainProject
