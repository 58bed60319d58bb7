#pragma once

#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioRolloff.h"

namespace Engine {
class AudioSource;
}

namespace SoundPart {

/// The options one audio source hands to another: where it plays through and how it sounds in
/// space. The global sound settings author their option templates as these records (an asset cannot
/// hold a live source); the keys are the audio source's own field names.
struct AudioSourceOptions {
    Engine::AudioMixerGroupRef OutputGroup;  ///< mixer group; empty for the plain output
    int Priority = 128;                      ///< 0 most important .. 256 least
    Engine::AudioRolloffMode RolloffMode = Engine::AudioRolloffMode::Logarithmic;  ///< fall-off with distance
    bool Spatialize = false;  ///< hands the sound to a spatialiser plugin
    float SpatialBlend = 0;   ///< 0 = plain 2D .. 1 = fully positional
    float ReverbZoneMix = 1;  ///< share sent to reverb zones, 0..1.1
    float MinDistance = 1;    ///< world units of full volume, > 0
    float MaxDistance = 500;  ///< world units where the fall-off ends, > MinDistance
    float DopplerLevel = 1;   ///< 0..5
    float Spread = 0;         ///< degrees, 0..360
    std::vector<Engine::AudioCurveKey> CustomRolloffCurve;  ///< used with the custom rolloff mode only

    /// The options the source has now.
    static AudioSourceOptions Of(const Engine::AudioSource& source);
    /// Writes the options onto the source; the custom curve only with the custom rolloff mode.
    void ApplyTo(Engine::AudioSource& target) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("OutputGroup", OutputGroup);
        visit("Priority", Priority);
        visit("RolloffMode", RolloffMode);
        visit("Spatialize", Spatialize);
        visit("SpatialBlend", SpatialBlend);
        visit("ReverbZoneMix", ReverbZoneMix);
        visit("MinDistance", MinDistance);
        visit("MaxDistance", MaxDistance);
        visit("DopplerLevel", DopplerLevel);
        visit("Spread", Spread);
        visit("CustomRolloffCurve", CustomRolloffCurve);
    }
};

}  // namespace SoundPart
