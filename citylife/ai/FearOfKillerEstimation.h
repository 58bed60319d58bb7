#pragma once

#include <vector>

#include "citylife/ai/EstimationUnitBase.h"
#include "frame/tags/ObjectTag.h"

namespace MainProject {

namespace UnitPart {
class IUnitStats;
}

/// How near the closest killer the unit remembers is.
class DistanceToKillerEstimationConfig : public EstimationUnitBaseConfig {
public:
    /// Score by distance in metres, limited to 0..1.
    Engine::AnimationCurve DistanceCurve = Engine::AnimationCurve::EaseInOut(0, 1, 20, 0);
    std::vector<const ObjectTag*> ExcludeTags;  ///< killers holding any of these are not feared

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("DistanceCurve", DistanceCurve);
        visit("ExcludeTags", ExcludeTags);
    }
};

/// 0 without stats or remembered killers still in the world.
class FearOfKillerEstimation : public EstimationUnitBase<DistanceToKillerEstimationConfig> {
public:
    FearOfKillerEstimation(ISceneObject& target, const DistanceToKillerEstimationConfig& config);

    void EvaluateScore() override;

private:
    UnitPart::IUnitStats* stats;
};

}  // namespace MainProject
