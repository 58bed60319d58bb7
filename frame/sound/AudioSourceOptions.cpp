/*
 * Copies playback options between audio sources by way of a plain record: `Of` reads them from one
 * source and `ApplyTo` writes them to another. Both list the same fields, so an option added to
 * one belongs in the other and in `VisitFields`.
 */
#include "frame/sound/AudioSourceOptions.h"

#include "platform/audio/AudioSource.h"

namespace SoundPart {

AudioSourceOptions AudioSourceOptions::Of(const Engine::AudioSource& source) {
    AudioSourceOptions options;
    options.OutputGroup = source.OutputGroup;
    options.Priority = source.Priority;
    options.RolloffMode = source.RolloffMode;
    options.Spatialize = source.Spatialize;
    options.SpatialBlend = source.SpatialBlend;
    options.ReverbZoneMix = source.ReverbZoneMix;
    options.MinDistance = source.MinDistance;
    options.MaxDistance = source.MaxDistance;
    options.DopplerLevel = source.DopplerLevel;
    options.Spread = source.Spread;
    // With other modes the record's curve stays empty.
    if (source.RolloffMode == Engine::AudioRolloffMode::Custom) {
        options.CustomRolloffCurve = source.CustomRolloffCurve;
    }
    return options;
}

void AudioSourceOptions::ApplyTo(Engine::AudioSource& target) const {
    target.OutputGroup = OutputGroup;
    target.Priority = Priority;
    target.RolloffMode = RolloffMode;
    target.Spatialize = Spatialize;
    target.SpatialBlend = SpatialBlend;
    target.ReverbZoneMix = ReverbZoneMix;
    target.MinDistance = MinDistance;
    target.MaxDistance = MaxDistance;
    target.DopplerLevel = DopplerLevel;
    target.Spread = Spread;
    // Otherwise the target keeps the curve it has, rather than having it overwritten by an unused
    // one.
    if (RolloffMode == Engine::AudioRolloffMode::Custom) {
        target.CustomRolloffCurve = CustomRolloffCurve;
    }
}

}  // namespace SoundPart
