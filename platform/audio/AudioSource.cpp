/*
 * Plays one main clip plus any number of overlapping one-shots, each as a voice with its own
 * position. Play and PlayOneShot create voices and register the source with the engine, which then
 * calls Render for each block until no voice is left. Gains works out one left and right factor
 * per block from volume, mixer group, distance and direction, and all voices share it. Pausing
 * freezes every voice but keeps the source registered.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(AudioSource);

namespace {

constexpr float MAX_SPREAD = 360.0f;
// Closer than this the direction to the listener means nothing, so the sound is not panned.
constexpr float PAN_MIN_DISTANCE = 1e-4f;

// Clip frames to move per output frame: a 24000 Hz clip at pitch 1 steps by 0.5. The clamp rules
// out backward playback, and pitch 0 holds the position still.
double StepOf(const AudioClip& clip, float pitch) {
    return static_cast<double>(clip.Frequency()) / AudioEngine::OUTPUT_RATE *
           static_cast<double>(Mathf::Clamp(pitch, 0.0f, AudioSource::MAX_PITCH));
}

}  // namespace

AudioSource::~AudioSource() {
    AudioEngine::Untrack(*this);
}

void AudioSource::SetClip(const AudioClip* value) {
    // The voice and start position count frames of the old clip, so both are dropped. One-shots
    // carry their own clip and play on.
    clip = value;
    clipPlaying = false;
    clipVoice = {};
    startPosition = 0;
}

bool AudioSource::CanPlay() const {
    return IsEnabled() && !IsDestroyed() && GetObject().IsActiveInHierarchy();
}

void AudioSource::Play() {
    if (clip == nullptr || !CanPlay()) {
        return;
    }
    // Calling this during playback restarts the clip. The start position set by SetTime is used
    // once, so the following Play begins at zero.
    clipVoice = AudioVoice{clip, startPosition, 1.0f};
    startPosition = 0;
    clipPlaying = true;
    paused = false;
    AudioEngine::Track(*this);
}

// The source stays in the engine's list; its next Render reports no voices and the engine drops it
// then.
void AudioSource::Stop() {
    clipPlaying = false;
    clipVoice = {};
    startPosition = 0;
    paused = false;
    oneShots.clear();
}

void AudioSource::Pause() {
    paused = true;
}

void AudioSource::UnPause() {
    paused = false;
}

bool AudioSource::IsPlaying() const {
    return !paused && HasVoices();
}

float AudioSource::Time() const {
    if (clip == nullptr) {
        return 0.0f;
    }
    const double frames = clipPlaying ? clipVoice.Position : startPosition;
    return static_cast<float>(frames / clip->Frequency());
}

void AudioSource::SetTime(float seconds) {
    if (clip == nullptr || clip->Samples() == 0) {
        return;
    }
    const double length = clip->Samples();
    // Times wrap around the clip's length. For a 2 second clip, 5 becomes 1 and -0.5 becomes 1.5,
    // while NaN fails both comparisons below and becomes 0.
    double frames = std::fmod(static_cast<double>(seconds) * clip->Frequency(), length);
    if (!(frames >= 0)) {
        frames = frames < 0 ? frames + length : 0.0;
    }
    if (clipPlaying) {
        clipVoice.Position = frames;
    } else {
        // Held until the next Play, since there is no voice to move yet.
        startPosition = frames;
    }
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr || !CanPlay()) {
        return;
    }
    oneShots.push_back(AudioVoice{oneShot, 0.0, Mathf::Max(volumeScale, 0.0f)});
    // The paused flag is left alone, so a one-shot added to a paused source waits for UnPause or
    // Play.
    AudioEngine::Track(*this);
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Gains(const AudioListenerPose& listener, float& left, float& right) const {
    float gain = Mute ? 0.0f : Mathf::Clamp01(Volume) * OutputGroup.Gain();
    float pan = 0.0f;
    const float blend = Mathf::Clamp01(SpatialBlend);
    if (listener.Present && blend > 0.0f && gain > 0.0f) {
        const Vector3 offset = GetTransform().Position() - listener.Position;
        const float distance = offset.Magnitude();
        const float attenuation =
            AudioRolloff::Gain(RolloffMode, distance, MinDistance, MaxDistance, CustomRolloffCurve);
        // Blend moves between unattenuated and fully attenuated sound: attenuation 0.2 at blend
        // 0.5 gives 0.6.
        gain *= Mathf::LerpUnclamped(1.0f, attenuation, blend);
        if (distance > PAN_MIN_DISTANCE) {
            // Spread narrows the panning: 0 pans fully, 180 by half, and 360 not at all.
            const float width = 1.0f - Mathf::Clamp(Spread, 0.0f, MAX_SPREAD) / MAX_SPREAD;
            pan = Vector3::Dot(offset / distance, listener.Right) * blend * width;
        }
    }
    // Only the far side is turned down and the near side keeps its full gain: pan 0.5 gives left
    // 0.5 and right 1.
    left = gain * Mathf::Min(1.0f, 1.0f - pan);
    right = gain * Mathf::Min(1.0f, 1.0f + pan);
}

bool AudioSource::Render(float* out, int frames, const AudioListenerPose& listener) {
    if (paused || !HasVoices()) {
        // True keeps the source in the engine's list, so a paused source with voices stays there
        // and can resume without being tracked again.
        return HasVoices();
    }
    float left = 0.0f;
    float right = 0.0f;
    // With no buffer nothing is heard, so the gains are left at zero and voices only advance.
    if (out != nullptr) {
        Gains(listener, left, right);
    }
    if (clipPlaying && !clipVoice.Render(out, frames, StepOf(*clipVoice.Clip, Pitch), Loop, left, right)) {
        clipPlaying = false;
        clipVoice = {};
    }
    for (size_t i = 0; i < oneShots.size();) {
        AudioVoice& voice = oneShots[i];
        const float scale = voice.VolumeScale;
        if (voice.Render(out, frames, StepOf(*voice.Clip, Pitch), false, left * scale, right * scale)) {
            ++i;
        } else {
            // The index stays put because the next one-shot slides into this slot.
            oneShots.erase(oneShots.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return HasVoices();
}

}  // namespace Engine
