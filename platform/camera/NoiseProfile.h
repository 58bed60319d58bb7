#pragma once

#include <vector>

#include "platform/core/math/Vector3.h"
#include "platform/data/Reflected.h"

namespace Engine {

/// A camera shake pattern: layers of smooth noise, each with a frequency and an amplitude per axis.
///
///     {"type": "NoiseProfile", "position": [{"frequency": 1.5, "amplitude": [0.1, 0.1, 0]}],
///      "rotation": [{"frequency": 3, "amplitude": [1, 1, 0.5]}]}
class NoiseProfile : public Asset {
public:
    struct Layer {
        float frequency = 1;  ///< cycles per second
        Vector3 amplitude;    ///< metres (position) or degrees (rotation) per axis

        template <class V>
        void VisitFields(V& visit) {
            visit("frequency", frequency);
            visit("amplitude", amplitude);
        }
    };

    std::vector<Layer> Position;  ///< layers moving the camera, metres
    std::vector<Layer> Rotation;  ///< layers turning the camera, degrees

    /// The offsets at a time (seconds), scaled by the gains; smooth and repeatable.
    void Sample(float time, float amplitudeGain, float frequencyGain, Vector3& position,
                Vector3& rotation) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("position", Position);
        visit("rotation", Rotation);
    }
};

}  // namespace Engine
