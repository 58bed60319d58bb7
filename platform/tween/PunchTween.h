#pragma once

#include <functional>

#include "platform/core/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {

/// Shakes a value around where it is when the tween begins: out by `punch`, back past the start by
/// `elasticity` of the swing, `vibrato` times per second, dying away linearly to rest exactly on the
/// start value at the end.
class PunchTween : public Tween {
public:
    PunchTween(TweenTarget target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               Vector3 punch, float duration, int vibrato, float elasticity);

    /// The punch's share, -elasticity..1, at the eased fraction 0..1 of a play of `halfSwings` swings.
    static float Wave(float fraction, int halfSwings, float elasticity);

protected:
    void Capture() override { from = getter ? getter() : Vector3(); }
    void Apply(float playTime, bool callbacks) override;

private:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 punch;
    int halfSwings;
    float elasticity;
    Vector3 from;
};

}  // namespace Engine
