#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace SoundPart {

class SoundChannelConfig;
struct AudioSourceOptions;

/// Plays sound events on audio sources of its own object, one player per channel: a new event on a
/// channel cuts off the one before it, events on other channels go on. Every time here is real time,
/// so a pause does not hold sounds back.
class SoundEventReceiver : public Engine::Component {
public:
    /// An authored player for one channel.
    struct ChannelAudioSource {
        const SoundChannelConfig* SoundChannel = nullptr;  ///< the channel it plays
        Engine::Ref<Engine::AudioSource> AudioSource;      ///< a source in the same scene or template

        template <class V>
        void VisitFields(V& visit) {
            visit("SoundChannel", SoundChannel);
            visit("AudioSource", AudioSource);
        }
    };

    class ChannelController;

    SoundEventReceiver();
    ~SoundEventReceiver() override;

    /// Plays the event on its channel; a null event does nothing. `volumeScale` defaults to 1.
    void Play(const SoundEventConfig* soundEvent, std::optional<float> volumeScale = std::nullopt);
    /// Plays the ending and stops the event when it is its channel's active event; else nothing.
    void Stop(const SoundEventConfig* soundEvent, std::optional<float> volumeScale = std::nullopt);
    /// Forgets the sequence counters of the event's clip sets on its channel, so the next pick of a
    /// sequence set is its first clip again.
    void Reset(const SoundEventConfig* soundEvent);
    /// The player of the event's channel (made on demand as for `Play`); null only when a source
    /// was destroyed behind the receiver's back.
    Engine::AudioSource* GetAudioSourceFor(const SoundEventConfig* soundEvent);
    /// Copies the reference's options onto the default channel's player and every channel's player.
    void SetOptionsToAllChanel(const Engine::AudioSource& reference);
    void SetOptionsToAllChanel(const AudioSourceOptions& reference);

    /// The default channel player's priority (0 most important .. 256 least).
    int Priority();
    /// Sets it on the default channel's player and every channel's player.
    void SetPriority(int value);
    /// Some channel has a clip and is playing.
    bool IsPlaying() const;
    /// The event is the active event of some channel.
    bool IsPlay(const SoundEventConfig* soundEvent) const;

    void Awake() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("defaultChannelAudioSource", defaultChannelAudioSource);
        visit("channelAudioSources", channelAudioSources);
    }

private:
    /// Once per receiver, when it wakes or at the first call that needs a channel.
    void SetUp();
    ChannelController& GetChanelFor(const SoundEventConfig* soundEvent);
    template <class Action>
    void ForEachChannel(Action action) const;

    Engine::Ref<Engine::AudioSource> defaultChannelAudioSource;
    std::vector<ChannelAudioSource> channelAudioSources;
    std::unique_ptr<ChannelController> defaultChannel;
    std::map<const SoundChannelConfig*, std::unique_ptr<ChannelController>> channels;
    bool inited = false;
};

/// The player of one channel: which event it plays, the locks set on it and the sequence counters.
class SoundEventReceiver::ChannelController {
public:
    ChannelController(SoundEventReceiver& receiver, Engine::AudioSource& audioSource);

    /// Null once the source was destroyed.
    Engine::AudioSource* AudioSource() const { return audioSource.Get(); }
    /// The event this channel plays or last started; null when idle or ending.
    const SoundEventConfig* ActiveSoundEvent() const { return activeSoundEvent; }

    void Play(const SoundEventConfig* soundEvent, std::optional<float> volumeScale);
    void Stop(const SoundEventConfig* soundEvent, std::optional<float> volumeScale);
    void Reset(const SoundEventConfig* soundEvent);

private:
    Engine::Routine SoundEventRoutine(const SoundEventConfig* soundEvent, std::optional<float> volumeScale);
    /// Silences the channel's clip and plays the event's ending, if it has one.
    void PlayStop(const SoundEventConfig* soundEvent, std::optional<float> volumeScale);
    /// Picks a clip of the set on the source at the set's volume; the clip, or null.
    const Engine::AudioClip* PlaySet(const SoundEventConfig::ClipSet& set, float volume, bool loop);
    const Engine::AudioClip* GetClip(const SoundEventConfig::ClipSet& set);

    SoundEventReceiver* receiver;  // the host of the routines; owns this controller
    Engine::Ref<Engine::AudioSource> audioSource;
    std::unordered_map<const SoundEventConfig*, float>
        lockTimes;  // real time until which an event is held back
    std::unordered_map<const SoundEventConfig::ClipSet*, int> sequenceCounters;
    const SoundEventConfig* activeSoundEvent = nullptr;
    Engine::RoutineHandle soundEventRoutine;
};

}  // namespace SoundPart
