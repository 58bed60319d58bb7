/*
 * Converts linear volumes to the decibels a mixer parameter takes, holding them to a fixed range
 * first.
 */
#include "frame/sound/AudioExtensions.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace SoundPart {
namespace {

// Must stay above 0, because the logarithm of 0 is minus infinity.
constexpr float MIN_VOLUME = 0.0001f;
constexpr float MAX_VOLUME = 1.0f;

}  // namespace

void AudioExtensions::SetVolume(const Engine::AudioMixer* mixer, const std::string& exposedName,
                                float value) {
    if (mixer == nullptr) {
        return;
    }
    // Written so that NaN ends up at the quiet end too.
    const float held = value >= MIN_VOLUME ? (value <= MAX_VOLUME ? value : MAX_VOLUME) : MIN_VOLUME;
    mixer->SetFloat(exposedName, 20.0f * std::log10(held));
}

// Reads nothing from the mixer, so the 0 is no measured volume.
float AudioExtensions::GetVolume(const Engine::AudioMixer*, const std::string&) {
    Engine::Log::Error("Not correct realised");
    return 0.0f;
}

}  // namespace SoundPart
