#pragma once

#include "citylife/ai/EstimationCarBase.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class ICarInputProvider;

/// Whether a car has stood still for a while (or is backing out): valid for an owner with a car and
/// its input.
class CarStuckEstimationConfig : public EstimationCarBaseConfig {
public:
    float MinTimeToEstimation = 2.0f;  ///< seconds of standing still before the car counts as stuck
    float DelayToCheck = 0.5f;         ///< seconds of game time between two checks

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;
    bool IsValidFor(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("MinTimeToEstimation", MinTimeToEstimation);
        visit("DelayToCheck", DelayToCheck);
    }
};

/// Checks the car's position once per `DelayToCheck` when evaluated, counting a fixed `DelayToCheck`
/// per check without movement; 1 from `MinTimeToEstimation` on, and 1 at every due check in reverse.
class CarStuckEstimation : public EstimationCarBase<CarStuckEstimationConfig> {
public:
    /// A move of at most this squared distance between two checks counts as standing still, m².
    static constexpr float STILL_SQUARED_DISTANCE = 0.1f;

    CarStuckEstimation(ISceneObject& target, const CarStuckEstimationConfig& config);

    void EvaluateScore() override;

private:
    ICarInputProvider* carProvider;
    Engine::Vector3 lastPosition;
    float nextCheckTime = 0.0f;
    float lastScoreValue = 0.0f;
    float difference = 0.0f;
    float timeOnNotMoved = 0.0f;
};

}  // namespace MainProject
