#pragma once

#include <vector>

#include "citylife/ai/Estimation.h"
#include "frame/tags/ObjectTag.h"

namespace MainProject {

/// How near the closest available unit with any of the tags is.
class DistanceToObjectTagsEstimationConfig : public EstimationConfig {
public:
    /// Score by distance in metres, limited to 0..1.
    Engine::AnimationCurve DistanceCurve = Engine::AnimationCurve::EaseInOut(0, 1, 20, 0);
    std::vector<const ObjectTag*> EstimationTags;  ///< units holding any of these; none scores 0

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("DistanceCurve", DistanceCurve);
        visit("EstimationTags", EstimationTags);
    }
};

/// The closest tagged unit is looked for among units that walk or drive, but one found in a car
/// scores 0: only a unit on foot counts.
class DistanceToObjectKeys : public EstimationWithConfig<DistanceToObjectTagsEstimationConfig> {
public:
    using EstimationWithConfig::EstimationWithConfig;

    void EvaluateScore() override;
};

}  // namespace MainProject
