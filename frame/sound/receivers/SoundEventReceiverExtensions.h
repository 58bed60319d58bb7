#pragma once

namespace Engine {
class AudioSource;
class SceneObject;
}  // namespace Engine

namespace SoundPart {

struct AudioSourceOptions;

/// Audio-source helpers of the sound receivers.
struct SoundEventReceiverExtensions {
    /// Copies the output mixer group, priority, rolloff mode, spatialize flag, spatial blend, reverb
    /// zone mix, minimum and maximum distance, doppler level and spread; with the custom rolloff mode
    /// also the custom curve.
    static void CopyOptions(Engine::AudioSource& target, const Engine::AudioSource& source);
    static void CopyOptions(Engine::AudioSource& target, const AudioSourceOptions& source);

    /// A new source on the object with the reference's options; without a reference it only routes
    /// to the global effects group. Added sources never play on their own when the object is switched
    /// on: the receiver that owns them decides what sounds.
    static Engine::AudioSource& AddAudioSource(Engine::SceneObject& sceneObject,
                                               const Engine::AudioSource* reference);
    static Engine::AudioSource& AddAudioSource(Engine::SceneObject& sceneObject,
                                               const AudioSourceOptions* reference);

    /// A new source on the same object with the given source's options.
    static Engine::AudioSource& CloneAudioSource(const Engine::AudioSource& source);
};

}  // namespace SoundPart
