/*
 * Splits choosing a music from playing it: `SetMusic` records the choice, and `Update` changes the
 * sound frame by frame. Each music asset gets its own `MusicPlayer`, but all of them share the one
 * source made in `Awake`. Only the current music's player is updated; it compares the source's
 * clip with its own target to decide whether to fade, start or go on.
 */
#include "frame/sound/music/MusicController.h"

#include "frame/Game.h"
#include "frame/sound/SoundGlobalConfig.h"
#include "frame/sound/music/MusicConfig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(MusicController);

MusicController::MusicController() = default;
// Defined here because destroying the map's players needs the complete `MusicPlayer`, which the
// class body only declares.
MusicController::~MusicController() = default;

void MusicController::Awake() {
    Engine::AudioSource& source = GetObject().AddComponent<Engine::AudioSource>();
    if (const SoundGlobalConfig* config = Game::SoundGlobalConfig) {
        source.OutputGroup = config->MusicMixerGroup;
    }
    source.Loop = false;
    source.PlayOnAwake = false;
    audioSource = &source;
    // Must follow the assignment of `audioSource`: without a source `SetMusic` makes no player,
    // and the default music would stay silent.
    SetMusic(nullptr);
}

void MusicController::SetMusic(const MusicConfig* music) {
    if (music == nullptr) {
        const SoundGlobalConfig* config = Game::SoundGlobalConfig;
        music = config != nullptr ? config->DefaultMusic : nullptr;
    }
    Engine::AudioSource* source = audioSource.Get();
    if (music != nullptr && source != nullptr && musicPlayers.find(music) == musicPlayers.end()) {
        musicPlayers.emplace(music, std::make_unique<MusicPlayer>(*source, *music));
    }
    currentMusicConfig = music;
    // Only the lack of any music stops the source at once; a change to another music is left to
    // the fade in `Update`.
    if (currentMusicConfig == nullptr && source != nullptr) {
        source->Stop();
    }
}

void MusicController::Update() {
    const auto player = musicPlayers.find(currentMusicConfig);
    if (player != musicPlayers.end()) {
        player->second->Update(Engine::Time::DeltaTime());
    }
}

MusicController::MusicPlayer::MusicPlayer(Engine::AudioSource& audioSource, const MusicConfig& musicConfig)
    : audioSource(&audioSource), musicConfig(&musicConfig) {
    const int count = static_cast<int>(musicConfig.Clips.size());
    clipIndex = musicConfig.StartFromRandom && count > 0 ? Engine::Random::Range(0, count) : 0;
    SetTarget();
}

void MusicController::MusicPlayer::SetTarget() {
    const int count = static_cast<int>(musicConfig->Clips.size());
    // The index only grows and the remainder wraps it: with three clips, index 3 gives 3 % 3 = 0,
    // the first clip again.
    targetClip = count > 0 ? musicConfig->Clips[static_cast<size_t>(clipIndex % count)] : nullptr;
    targetVolume = musicConfig->Volume;
}

void MusicController::MusicPlayer::StartTarget(Engine::AudioSource& source) {
    source.Volume = targetVolume;
    source.SetClip(targetClip);
    source.Play();
}

void MusicController::MusicPlayer::Update(float step) {
    Engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) {
        return;
    }
    if (source->Clip() == targetClip) {
        if (targetClip == nullptr) {
            return;  // a music without clips: silence, and nothing to go on to
        }
        if (source->IsPlaying()) {
            // Reached below target when a music comes back before its clip has faded out: from 0.4
            // towards 1, a step of 0.1 s gives 0.6.
            if (source->Volume < targetVolume) {
                source->Volume =
                    Engine::Mathf::Clamp(source->Volume + CHANGE_SPEED * step, 0.0f, targetVolume);
            }
            return;
        }
        ++clipIndex;
        SetTarget();
        StartTarget(*source);
        return;
    }
    // The old clip must reach zero or end by itself before the target starts. From volume 1 with
    // target 1, a step of 0.1 s gives 0.8, so the fade takes half a second.
    if (source->IsPlaying() && source->Volume > 0) {
        source->Volume = Engine::Mathf::Clamp(source->Volume - CHANGE_SPEED * step, 0.0f, targetVolume);
        return;
    }
    StartTarget(*source);
}

}  // namespace SoundPart
