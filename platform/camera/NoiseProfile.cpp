/*
 * Turns layers of noise into a position and a rotation offset, computed from the arguments and the
 * layers alone with no state kept between calls.
 */
#include "platform/camera/NoiseProfile.h"

#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {
namespace {

/// Sum of two incommensurate sines: smooth, bounded by 1, never periodic in practice.
float Wave(float t, float phase) {
    // The weights add up to 1, which gives the bound.
    return 0.6f * Mathf::Sin(t + phase) + 0.4f * Mathf::Sin(2.137f * t + 1.7f * phase);
}

Vector3 SampleLayers(const std::vector<NoiseProfile::Layer>& layers, float time, float amplitudeGain,
                     float frequencyGain, float seed) {
    Vector3 sum;
    for (size_t i = 0; i < layers.size(); ++i) {
        const NoiseProfile::Layer& layer = layers[i];
        const float t = 2 * Mathf::PI * layer.frequency * frequencyGain * time;
        // Separate phases per layer and axis keep the axes from swinging in step, which would
        // shake the camera along a straight line.
        const float phase = seed + static_cast<float>(i) * 1.3f;
        sum += Vector3(layer.amplitude.x * Wave(t, phase), layer.amplitude.y * Wave(t, phase + 2.1f),
                       layer.amplitude.z * Wave(t, phase + 4.2f)) *
               amplitudeGain;
    }
    return sum;
}

}  // namespace

TOWNHOLD_REFLECTED(NoiseProfile);

void NoiseProfile::Sample(float time, float amplitudeGain, float frequencyGain, Vector3& position,
                          Vector3& rotation) const {
    // The two seeds differ so that equal position and rotation layers do not move together.
    position = SampleLayers(Position, time, amplitudeGain, frequencyGain, 0.0f);
    rotation = SampleLayers(Rotation, time, amplitudeGain, frequencyGain, 5.0f);
}

}  // namespace Engine
