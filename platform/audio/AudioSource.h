#pragma once

#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioRolloff.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class AudioClip;
struct AudioListenerPose;

/// Plays clips from its object's position. Playback runs on real time, so a pause of the game does not
/// hold it. A source plays only while it is enabled on an active object: switching the object off
/// stops it, and switching it on plays it again when `PlayOnAwake` is set.
class AudioSource : public Component {
public:
    static constexpr float MAX_PITCH = 3.0f;

    bool PlayOnAwake =
        true;           ///< plays the clip from the start whenever the source is enabled on an active object
    bool Loop = false;  ///< the clip starts over at its end instead of stopping
    float Volume = 1;   ///< linear, 0..1
    float Pitch = 1;    ///< playback speed factor (also shifts the pitch), 0..3
    bool Mute = false;  ///< silent while set; playback still moves on
    AudioMixerGroupRef OutputGroup;  ///< the mixer group it plays through; empty for the plain output
    float SpatialBlend = 0;          ///< 0 = plain 2D sound, 1 = fully positional, 0..1
    float MinDistance = 1;           ///< world units within which a positional sound is at full volume, > 0
    float MaxDistance = 500;  ///< world units where the fall-off ends (silence for linear), > MinDistance
    AudioRolloffMode RolloffMode = AudioRolloffMode::Logarithmic;  ///< how the volume falls with distance
    std::vector<AudioCurveKey> CustomRolloffCurve;  ///< volume over distance / MaxDistance, for `Custom`
    int Priority = 128;       ///< 0 most important .. 256 least; kept for the options the game copies
    float DopplerLevel = 1;   ///< strength of the pitch shift by motion, 0..5; kept, not applied
    float Spread = 0;         ///< degrees, 0..360: a wider spread pans a positional sound less
    float ReverbZoneMix = 1;  ///< share sent to reverb zones, 0..1.1; kept, not applied
    bool Spatialize = false;  ///< hands the sound to a spatialiser plugin; kept, not applied

    template <class V>
    void VisitFields(V& visit) {
        visit("Clip", clip);
        visit("PlayOnAwake", PlayOnAwake);
        visit("Loop", Loop);
        visit("Volume", Volume);
        visit("Pitch", Pitch);
        visit("Mute", Mute);
        visit("OutputGroup", OutputGroup);
        visit("SpatialBlend", SpatialBlend);
        visit("MinDistance", MinDistance);
        visit("MaxDistance", MaxDistance);
        visit("RolloffMode", RolloffMode);
        visit("CustomRolloffCurve", CustomRolloffCurve);
        visit("Priority", Priority);
        visit("DopplerLevel", DopplerLevel);
        visit("Spread", Spread);
        visit("ReverbZoneMix", ReverbZoneMix);
        visit("Spatialize", Spatialize);
    }

    ~AudioSource() override;

    const AudioClip* Clip() const { return clip; }
    /// Stops the clip playing and rewinds; one-shots already started play on.
    void SetClip(const AudioClip* value);

    /// Plays the clip from the start, or from the position set while stopped. Nothing without a clip or
    /// while the source is disabled or its object inactive.
    void Play();
    /// Stops the clip and every one-shot, and rewinds.
    void Stop();
    /// Holds the clip and the one-shots where they are.
    void Pause();
    void UnPause();
    /// The clip or a one-shot is sounding (not paused).
    bool IsPlaying() const;
    /// Seconds into the clip: where it plays, or where `Play` will start.
    float Time() const;
    /// Seeks the clip to `seconds`, wrapped into its length.
    void SetTime(float seconds);
    /// Plays `oneShot` once over whatever else plays, at `Volume` x `volumeScale`; it does not touch the
    /// clip.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioEngine;

    bool CanPlay() const;
    bool HasVoices() const { return clipPlaying || !oneShots.empty(); }
    /// Moves every voice on by `frames` output frames, mixing into `out` unless it is null; false
    /// once nothing is left to play.
    bool Render(float* out, int frames, const AudioListenerPose& listener);
    /// Left and right gains for this block from the volume, the group and the listener.
    void Gains(const AudioListenerPose& listener, float& left, float& right) const;

    const AudioClip* clip = nullptr;
    AudioVoice clipVoice;
    bool clipPlaying = false;
    bool paused = false;
    double startPosition = 0;  // clip frames where the next `Play` starts
    std::vector<AudioVoice> oneShots;
};

}  // namespace Engine
