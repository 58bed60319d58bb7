#pragma once

namespace Engine {

class AudioClip;

/// One clip sounding on a source: where it is and how loud. The source owns its voices.
struct AudioVoice {
    const AudioClip* Clip = nullptr;  ///< never null while the voice plays
    double Position = 0;              ///< frames of the clip's own rate from its start, >= 0
    float VolumeScale = 1;            ///< extra factor of a one-shot, >= 0

    /// Moves on by `frames` output frames, `step` clip frames each, adding the sound times the two
    /// channel gains into `out` (interleaved stereo) unless it is null. False once a non-looping clip
    /// has run out; the position is then past its end.
    bool Render(float* out, int frames, double step, bool loop, float leftGain, float rightGain);
};

}  // namespace Engine
