/*
 * Carries the sound switches over to the mixer. The component survives scene loads and listens for
 * settings changes from `Awake` on, `Start` applies the stored state once, and each later change
 * runs `UpdateVolumes` again.
 */
#include "frame/sound/AudioController.h"

#include "frame/Game.h"
#include "frame/sound/AudioExtensions.h"
#include "frame/sound/GameSettings.h"
#include "frame/sound/SoundGlobalConfig.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(AudioController);

namespace {

// Null without a config; `SetVolume` then does nothing.
const Engine::AudioMixer* Mixer() {
    const SoundGlobalConfig* config = Game::SoundGlobalConfig;
    return config != nullptr ? config->AudioMixer : nullptr;
}

}  // namespace

void AudioController::SetMusicVolume(float value) {
    AudioExtensions::SetVolume(Mixer(), "MusicVolume", value);
}

void AudioController::SetSfxVolume(float value) {
    AudioExtensions::SetVolume(Mixer(), "SfxVolume", value);
}

void AudioController::UpdateVolumes() {
    const SoundGlobalConfig* config = Game::SoundGlobalConfig;
    // Without a config there are no levels to apply, so the mixer keeps its current ones.
    if (config == nullptr) {
        return;
    }
    // A switched-off channel gets 0, which `SetVolume` turns into -80 dB.
    SetMusicVolume(GameSettings::IsMusicEnabled() ? config->MusicVolume : 0.0f);
    SetSfxVolume(GameSettings::IsSfxEnabled() ? config->SfxVolume : 0.0f);
}

void AudioController::Awake() {
    Engine::SceneManager::KeepAcrossLoads(GetObject());
    GameSettings::OnSoundSettingsChanged.Subscribe(this, &AudioController::UpdateVolumes);
}

void AudioController::Start() {
    UpdateVolumes();
}

void AudioController::OnDestroy() {
    // The subscription holds this component, so it must end before the component is gone.
    GameSettings::OnSoundSettingsChanged.UnsubscribeAll(this);
}

}  // namespace SoundPart
