/*
 * Adds audio sources to scene objects and gives them their playback options. Both ways of copying
 * end in AudioSourceOptions, so a live source and a stored set of options carry over the same
 * settings. Each new source first passes through one helper that turns off playing on awake, and
 * only then receives its options.
 */
#include "frame/sound/receivers/SoundEventReceiverExtensions.h"

#include "frame/Game.h"
#include "frame/sound/AudioSourceOptions.h"
#include "frame/sound/SoundGlobalConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace SoundPart {
namespace {

Engine::AudioSource& AddSilentSource(Engine::SceneObject& sceneObject) {
    Engine::AudioSource& source = sceneObject.AddComponent<Engine::AudioSource>();
    source.PlayOnAwake = false;
    return source;
}

}  // namespace

void SoundEventReceiverExtensions::CopyOptions(Engine::AudioSource& target,
                                               const Engine::AudioSource& source) {
    AudioSourceOptions::Of(source).ApplyTo(target);
}

void SoundEventReceiverExtensions::CopyOptions(Engine::AudioSource& target,
                                               const AudioSourceOptions& source) {
    source.ApplyTo(target);
}

Engine::AudioSource& SoundEventReceiverExtensions::AddAudioSource(Engine::SceneObject& sceneObject,
                                                                  const Engine::AudioSource* reference) {
    if (reference != nullptr) {
        // The snapshot lives on this stack frame, which is enough because the other overload reads
        // it before returning.
        const AudioSourceOptions options = AudioSourceOptions::Of(*reference);
        return AddAudioSource(sceneObject, &options);
    }
    // The cast picks the overload: a bare nullptr would fit both pointer types and not compile.
    return AddAudioSource(sceneObject, static_cast<const AudioSourceOptions*>(nullptr));
}

Engine::AudioSource& SoundEventReceiverExtensions::AddAudioSource(Engine::SceneObject& sceneObject,
                                                                  const AudioSourceOptions* reference) {
    Engine::AudioSource& source = AddSilentSource(sceneObject);
    if (reference != nullptr) {
        CopyOptions(source, *reference);
    } else if (const SoundGlobalConfig* config = Game::SoundGlobalConfig) {
        // Without a global config either, the new source keeps the mixer group it was created
        // with.
        source.OutputGroup = config->SfxAudioMixerGroup;
    }
    return source;
}

Engine::AudioSource& SoundEventReceiverExtensions::CloneAudioSource(const Engine::AudioSource& source) {
    Engine::AudioSource& clone = AddSilentSource(source.GetObject());
    CopyOptions(clone, source);
    return clone;
}

}  // namespace SoundPart
