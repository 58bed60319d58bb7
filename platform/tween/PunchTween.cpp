/*
 * Offsets a captured start value by a decaying sine along `punch`, recomputed from that start on
 * each step so that errors do not add up.
 */
#include "platform/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math/Mathf.h"

namespace Engine {

PunchTween::PunchTween(TweenTarget target, std::function<Vector3()> getter,
                       std::function<void(Vector3)> setter, Vector3 punch, float duration, int vibrato,
                       float elasticity)
    : Tween(target, duration),
      getter(std::move(getter)),
      setter(std::move(setter)),
      punch(punch),
      halfSwings(
          std::max(1, static_cast<int>(std::lround(2.0f * static_cast<float>(vibrato) * this->duration)))),
      elasticity(Mathf::Clamp01(elasticity)) {}

float PunchTween::Wave(float fraction, int halfSwings, float elasticity) {
    // Backward swings alone are scaled by elasticity: 5 half swings at u = 0.3 with elasticity 0.5
    // give 0.7 * -0.5 = -0.35. The factor 1 - u brings the end to zero.
    const float u = Mathf::Clamp01(fraction);
    const float swing = std::sin(Mathf::PI * static_cast<float>(halfSwings) * u);
    return (1.0f - u) * (swing < 0 ? swing * elasticity : swing);
}

void PunchTween::Apply(float playTime, bool) {
    if (setter) {
        setter(from + punch * Wave(Eased(playTime), halfSwings, elasticity));
    }
}

}  // namespace Engine
