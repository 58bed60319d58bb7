#pragma once

#include <array>

#include "citylife/ai/EstimationUnitBase.h"
#include "frame/tags/ObjectTag.h"

namespace MainProject {

/// How near the closest wanted unit is, on foot or driving.
class DistanceToWantedEstimationConfig : public EstimationUnitBaseConfig {
public:
    float DelayToRebuildTransforms = 0.4f;  ///< seconds; kept for the data, it changes nothing
    /// Score by distance in metres, limited to 0..1.
    Engine::AnimationCurve DistanceCurve = Engine::AnimationCurve::EaseInOut(0, 1, 20, 0);

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("DelayToRebuildTransforms", DelayToRebuildTransforms);
        visit("DistanceCurve", DistanceCurve);
    }
};

/// A wanted driver is measured at its car. The wanted tag is the game's, taken at creation.
class DistanceToWantedEstimation : public EstimationUnitBase<DistanceToWantedEstimationConfig> {
public:
    DistanceToWantedEstimation(ISceneObject& target, const DistanceToWantedEstimationConfig& config);

    void EvaluateScore() override;

private:
    std::array<const ObjectTag*, 1> wantedTags;
};

}  // namespace MainProject
