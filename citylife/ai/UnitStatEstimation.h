#pragma once

#include "citylife/ai/EstimationUnitBase.h"
#include "units/stats/UnitStatType.h"

namespace MainProject {

namespace UnitPart {
class IUnitStats;
}

/// How high one of the unit's moods is.
class UnitStatEstimationConfig : public EstimationUnitBaseConfig {
public:
    UnitPart::UnitStatType StatType = UnitPart::UnitStatType::NoN;
    /// Score by the mood's value; not limited, so it may leave 0..1.
    Engine::AnimationCurve EstimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 100, 1);

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("StatType", StatType);
        visit("EstimationCurve", EstimationCurve);
    }
};

/// 0 without stats.
class UnitStatEstimation : public EstimationUnitBase<UnitStatEstimationConfig> {
public:
    UnitStatEstimation(ISceneObject& target, const UnitStatEstimationConfig& config);

    void EvaluateScore() override;

private:
    UnitPart::IUnitStats* stats;
};

}  // namespace MainProject
