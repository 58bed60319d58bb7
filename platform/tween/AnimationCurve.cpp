/*
 * Builds keyed curves and evaluates them by finding the two keys around a time and blending their
 * values and slopes; the search relies on the keys being in rising time order.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the chord's slope, the cubic reduces to a straight line. Equal
    // times would divide by zero, so they get slope 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0, value, 0, 0}, {1, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The first key after `time`; the one before it starts the segment.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const CurveKey& key) { return t < key.time; });
    // The end checks above leave `time` strictly inside the curve, so `after` is neither the first
    // key nor the end.
    const CurveKey& a = *(after - 1);
    const CurveKey& b = *after;
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    const float u = (time - a.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    // Tangents are slopes per time unit, while u runs 0..1, so they are scaled by `span`.
    // Linear(0, 0, 2, 10) at 0.5 has u = 0.25 and gives 1.40625 + 1.5625 - 0.46875 = 2.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::AddKey(CurveKey key) {
    // A key with an equal time goes after the existing ones, which makes a step in the curve.
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
    keys.insert(at, key);
}

}  // namespace Engine
