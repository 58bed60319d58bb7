#pragma once

#include "citylife/ai/EstimationUnitBase.h"
#include "frame/tags/ObjectTag.h"

namespace MainProject {

/// How near the closest interaction point with the tag is that the unit may use or already claims.
class DistanceToInteractionPointEstimationConfig : public EstimationUnitBaseConfig {
public:
    const ObjectTag* TargetObjectsTag = nullptr;  ///< the points looked for
    /// Score by distance in metres, limited to 0..1.
    Engine::AnimationCurve DistanceCurve = Engine::AnimationCurve::EaseInOut(0, 1, 20, 0);

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("TargetObjectsTag", TargetObjectsTag);
        visit("DistanceCurve", DistanceCurve);
    }
};

/// Points are visited in the registry's order: a free point the unit may use becomes the best when it
/// is no farther than the best so far, and a point the unit already occupies ends the visit at once
/// when it is reached, even if a nearer free point comes later.
class DistanceToInteractionPointEstimation
    : public EstimationUnitBase<DistanceToInteractionPointEstimationConfig> {
public:
    using EstimationUnitBase::EstimationUnitBase;

    void EvaluateScore() override;
};

}  // namespace MainProject
