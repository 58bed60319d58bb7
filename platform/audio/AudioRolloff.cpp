/*
 * Maps a distance to a volume factor by one of three fall-offs, with a piecewise linear curve
 * evaluator behind the custom one. It holds no state, so results depend on the arguments alone.
 */
#include "platform/audio/AudioRolloff.h"

#include "platform/core/math/Mathf.h"

namespace Engine {
namespace {

// Keeps the logarithmic fall-off finite for a zero minimum distance.
constexpr float SMALLEST_DISTANCE = 0.01f;

}  // namespace

float AudioRolloff::Gain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                         const std::vector<AudioCurveKey>& curve) {
    const float nearest = Mathf::Max(minDistance, SMALLEST_DISTANCE);
    // Raising the maximum to at least the minimum keeps the range ordered for the clamp and
    // interpolation below.
    const float farthest = Mathf::Max(maxDistance, nearest);
    switch (mode) {
        case AudioRolloffMode::Linear:
            // A range of no width cannot be interpolated, so the sound cuts off in one step.
            if (farthest <= nearest) {
                return distance <= nearest ? 1.0f : 0.0f;
            }
            return 1.0f - Mathf::InverseLerp(nearest, farthest, distance);
        case AudioRolloffMode::Custom:
            return Mathf::Clamp01(Evaluate(curve, Mathf::Clamp01(distance / farthest)));
        // Unknown modes land here too. With a minimum of 1 and a maximum of 500, distance 4 gives
        // 0.25.
        case AudioRolloffMode::Logarithmic:
        default:
            // Beyond the maximum distance the sound keeps the volume it has there.
            return nearest / Mathf::Clamp(distance, nearest, farthest);
    }
}

float AudioRolloff::Evaluate(const std::vector<AudioCurveKey>& curve, float time) {
    if (curve.empty()) {
        return 1.0f;
    }
    if (time <= curve.front().Time) {
        return curve.front().Value;
    }
    // Keys must be in ascending time, as the first one at or past `time` ends the segment used.
    // Between (0, 1) and (0.5, 0.2), time 0.25 gives 0.6.
    for (size_t i = 1; i < curve.size(); ++i) {
        const AudioCurveKey& before = curve[i - 1];
        const AudioCurveKey& after = curve[i];
        if (time <= after.Time) {
            return Mathf::Lerp(before.Value, after.Value, Mathf::InverseLerp(before.Time, after.Time, time));
        }
    }
    return curve.back().Value;
}

}  // namespace Engine
