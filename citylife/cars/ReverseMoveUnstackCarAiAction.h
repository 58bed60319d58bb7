#pragma once

#include "citylife/ai/AiActionCarBase.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

/// Backs a stuck car out, steering to one side, until it has moved away for a while.
class ReverseMoveUnstackCarAiActionConfig : public AiActionCarBaseConfig {
public:
    float MinRangeToExit = 3.0f;     ///< the car must get farther than this from where it started, m
    float MinTimeToExit = 0.45f;     ///< and back out for longer than this, game seconds
    float CarMovementDelay = 0.12f;  ///< game seconds between two input updates
    float SteearingValue = 0.2f;     ///< sideways share of the heading, added again for a quick retry

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("MinRangeToExit", MinRangeToExit);
        visit("MinTimeToExit", MinTimeToExit);
        visit("CarMovementDelay", CarMovementDelay);
        visit("SteearingValue", SteearingValue);
    }
};

/// Puts the car in reverse and heads backwards and a little aside, to a random side. Runs started
/// less than 10 s after the previous one steer harder each time; once the car has backed far and long
/// enough, it is put back in drive.
class ReverseMoveUnstackCarAiAction : public AiActionCarBase<ReverseMoveUnstackCarAiActionConfig> {
public:
    /// A run started later than this after the previous one steers with the base value again, s.
    static constexpr float STEERING_RESET_TIME = 10.0f;

    using AiActionCarBase::AiActionCarBase;

    bool CanBeInterrupted() const override { return true; }

    /// The sideways share of the current run.
    float SteeringValue() const { return steeringValue; }
    bool ReverseRight() const { return reverseRight; }

protected:
    StepSequence Implementation() override;

private:
    Engine::Vector3 startPosition;
    float timeToExit = 0.0f;
    bool reverseRight = false;
    float steeringValue = 0.0f;
    float lastEnterStageTime = 0.0f;
};

}  // namespace MainProject
