#pragma once

#include <vector>

namespace Engine {

/// How a positional sound fades with its distance from the listener.
enum class AudioRolloffMode {
    Logarithmic = 0,  ///< full volume up to the minimum distance, then minimum / distance
    Linear = 1,       ///< full at the minimum distance, falling in a straight line to silence at the maximum
    Custom = 2,       ///< the source's own curve over distance / maximum distance
};

/// One point of a custom rolloff curve; the curve runs straight between points.
struct AudioCurveKey {
    float Time = 0;   ///< distance as a fraction of the maximum distance, 0..1
    float Value = 1;  ///< volume at that distance, 0..1

    template <class V>
    void VisitFields(V& visit) {
        visit("Time", Time);
        visit("Value", Value);
    }
};

class AudioRolloff {
public:
    /// The volume factor (0..1) at `distance` world units.
    static float Gain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                      const std::vector<AudioCurveKey>& curve);
    /// The curve's value at `time`; flat before the first point and after the last, 1 when empty.
    static float Evaluate(const std::vector<AudioCurveKey>& curve, float time);
};

}  // namespace Engine
