#pragma once

#include <vector>

namespace Engine {

/// One key of a curve: a point with the slopes the curve has as it arrives and as it leaves.
struct CurveKey {
    float time = 0;        ///< position of the key on the curve's axis, any unit (seconds, metres, fraction)
    float value = 0;       ///< value at that position, any unit
    float inTangent = 0;   ///< slope arriving from the left, value units per position unit
    float outTangent = 0;  ///< slope leaving to the right, value units per position unit

    template <class V>
    void VisitFields(V& visit) {
        visit("time", time);
        visit("value", value);
        visit("inTangent", inTangent);
        visit("outTangent", outTangent);
    }
};

/// A keyed curve: cubic Hermite between neighbouring keys, held at the first and last key's values
/// outside them. Authored as `{"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}`
/// with keys in rising time order.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys) : keys(std::move(keys)) {}

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1) with flat ends: v0 + (v1 - v0) * (3u² - 2u³).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The same value everywhere (a flat line over 0..1).
    static AnimationCurve Constant(float value);

    /// The curve's value at `time`; one key gives its value everywhere, no keys give 0.
    float Evaluate(float time) const;

    /// Inserts a key in time order.
    void AddKey(CurveKey key);
    const std::vector<CurveKey>& Keys() const { return keys; }
    int KeyCount() const { return static_cast<int>(keys.size()); }

    template <class V>
    void VisitFields(V& visit) {
        visit("keys", keys);
    }

private:
    std::vector<CurveKey> keys;  ///< in rising time order
};

}  // namespace Engine
