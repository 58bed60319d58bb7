#pragma once

#include "platform/data/Reflected.h"
#include "platform/tween/AnimationCurve.h"

namespace MainProject {

/// One carrier flight: how the carried visual rises, grows, turns and speeds up on its way.
class AnimationCurveConfig : public Engine::Asset {
public:
    static constexpr float DEFAULT_FLY_TIME = 0.5f;

    /// Height added to the straight path (units), over the flight fraction 0..1.
    Engine::AnimationCurve MoveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// Factor on the starting scale, over the flight fraction.
    Engine::AnimationCurve ScaleCurve = Engine::AnimationCurve::Linear(0, 1, 1, 1);
    /// Blend from the starting to the target rotation, over the flight fraction (clamped to 0..1).
    Engine::AnimationCurve RotateCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// Speed factor of the flight clock, over the elapsed fraction; held at a small positive floor.
    Engine::AnimationCurve SpeedCurve = Engine::AnimationCurve::Constant(1);
    float FlyTime = DEFAULT_FLY_TIME;  ///< seconds of game time at speed factor 1; <= 0 lands at once

    template <class V>
    void VisitFields(V& visit) {
        visit("MoveCurve", MoveCurve);
        visit("ScaleCurve", ScaleCurve);
        visit("RotateCurve", RotateCurve);
        visit("SpeedCurve", SpeedCurve);
        visit("FlyTime", FlyTime);
    }

    /// The flight with every default, for carriers whose template names none.
    static const AnimationCurveConfig& Default();
};

}  // namespace MainProject
