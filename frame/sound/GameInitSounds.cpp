// The launch hook of the game's sound: `Game` keeps the results, this file fills them.

#include "frame/Game.h"
#include "frame/sound/AudioController.h"
#include "frame/sound/SoundGlobalConfig.h"
#include "frame/sound/music/MusicController.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"

namespace {

constexpr const char* SOUND_GLOBAL_CONFIG_RESOURCE = "SoundGlobalConfig";
constexpr const char* AUDIO_CONTROLLER_RESOURCE = "AudioController";

}  // namespace

TOWNHOLD_LAUNCH_HOOK(Game::InitSounds);

void Game::InitSounds() {
    SoundGlobalConfig = Engine::Resources::Load<SoundPart::SoundGlobalConfig>(SOUND_GLOBAL_CONFIG_RESOURCE);
    // The instance keeps itself across scene loads and starts the default music when it wakes.
    if (const auto* audioTemplate = Engine::Resources::Load<Engine::Template>(AUDIO_CONTROLLER_RESOURCE)) {
        Engine::SceneObject& instance = Engine::Instantiate(*audioTemplate);
        AudioController = instance.GetComponent<SoundPart::AudioController>();
        MusicController = instance.GetComponent<SoundPart::MusicController>();
    }
    GlobalSoundEventReceiver = CreateGlobalSoundEventReceiver("[GlobalSoundEventReceiver]");
    UiSoundEventReceiver = CreateGlobalSoundEventReceiver("[UiSoundEventReceiver]");
}

SoundPart::SoundEventReceiver* Game::CreateGlobalSoundEventReceiver(const std::string& name) {
    Engine::SceneObject& object = Engine::SceneObject::Create(name);
    // It wakes inside the add, so its default channel exists when the options are copied below.
    SoundPart::SoundEventReceiver& receiver = object.AddComponent<SoundPart::SoundEventReceiver>();
    Engine::SceneManager::KeepAcrossLoads(object);
    if (SoundGlobalConfig != nullptr && SoundGlobalConfig->DefaultAudioSource2D) {
        receiver.SetOptionsToAllChanel(*SoundGlobalConfig->DefaultAudioSource2D);
    }
    return &receiver;
}
