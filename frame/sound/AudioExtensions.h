#pragma once

#include <string>

namespace Engine {
class AudioMixer;
}

namespace SoundPart {

/// Linear volumes on a mixer's exposed decibel parameters.
struct AudioExtensions {
    /// Writes 20 x log10(value held to [0.0001, 1]) decibels: 0 gives -80 dB, 0.5 about -6.02 dB,
    /// 1 gives 0 dB. Nothing without a mixer.
    static void SetVolume(const Engine::AudioMixer* mixer, const std::string& exposedName, float value);
    /// Not offered: writes "Not correct realised" to the error log and answers 0.
    static float GetVolume(const Engine::AudioMixer* mixer, const std::string& exposedName);
};

}  // namespace SoundPart

namespace Shared::SoundPart {

/// The same two operations for code of the shared group.
struct AudioExtensions {
    static void SetVolume(const Engine::AudioMixer* mixer, const std::string& exposedName, float value) {
        ::SoundPart::AudioExtensions::SetVolume(mixer, exposedName, value);
    }
    static float GetVolume(const Engine::AudioMixer* mixer, const std::string& exposedName) {
        return ::SoundPart::AudioExtensions::GetVolume(mixer, exposedName);
    }
};

}  // namespace Shared::SoundPart
