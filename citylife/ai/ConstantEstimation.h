#pragma once

#include "citylife/ai/Estimation.h"

namespace MainProject {

/// The same score whatever happens: a base rate or a switch for an action.
class ConstantEstimationConfig : public EstimationConfig {
public:
    float Value = 0.0f;  ///< the score, 0..1 as a rule

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("Value", Value);
    }
};

class ConstantEstimation : public EstimationWithConfig<ConstantEstimationConfig> {
public:
    ConstantEstimation(ISceneObject& target, const ConstantEstimationConfig& config)
        : EstimationWithConfig(target, config), value(config.Value) {}

    void EvaluateScore() override { Score = value; }

private:
    float value;
};

}  // namespace MainProject
