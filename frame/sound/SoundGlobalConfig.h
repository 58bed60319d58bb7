#pragma once

#include <optional>

#include "frame/sound/AudioSourceOptions.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/data/Reflected.h"

namespace Engine {
class AudioMixer;
}

namespace SoundPart {

class MusicConfig;

/// The game-wide sound settings, loaded once at launch under the resource name "SoundGlobalConfig".
class SoundGlobalConfig : public Engine::Asset {
public:
    const MusicConfig* DefaultMusic = nullptr;       ///< the music of the whole run; null for none
    float MusicVolume = 0.5f;                        ///< linear, 0..1, while music is on
    float SfxVolume = 1;                             ///< linear, 0..1, while effects are on
    const Engine::AudioMixer* AudioMixer = nullptr;  ///< exposes "MusicVolume" and "SfxVolume" in decibels
    Engine::AudioMixerGroupRef SfxAudioMixerGroup;   ///< where sounds of sources without their own options go
    Engine::AudioMixerGroupRef MusicMixerGroup;      ///< where the music goes
    /// Options of the game-wide, non-positional receivers; unset for the plain defaults.
    std::optional<AudioSourceOptions> DefaultAudioSource2D;
    /// Options of receivers that bring no source of their own; unset for the plain defaults.
    std::optional<AudioSourceOptions> DefaultAudioSource3D;

    template <class V>
    void VisitFields(V& visit) {
        visit("DefaultMusic", DefaultMusic);
        visit("MusicVolume", MusicVolume);
        visit("SfxVolume", SfxVolume);
        visit("AudioMixer", AudioMixer);
        visit("SfxAudioMixerGroup", SfxAudioMixerGroup);
        visit("MusicMixerGroup", MusicMixerGroup);
        visit("DefaultAudioSource2D", DefaultAudioSource2D);
        visit("DefaultAudioSource3D", DefaultAudioSource3D);
    }
};

}  // namespace SoundPart
