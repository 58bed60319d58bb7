/*
 * Routes each sound event to the `ChannelController` of its channel, which does the playing; the
 * code here creates, finds and walks those controllers. `SetUp` builds the default channel and the
 * authored ones, and `GetChanelFor` adds the others on first use. Calls that need a channel run
 * `SetUp` themselves, so they work before `Awake`. The const queries do not, and simply find no
 * channels until then.
 */
#include "frame/sound/receivers/SoundEventReceiver.h"

#include "frame/Game.h"
#include "frame/sound/AudioSourceOptions.h"
#include "frame/sound/SoundGlobalConfig.h"
#include "frame/sound/receivers/SoundChannelConfig.h"
#include "frame/sound/receivers/SoundEventReceiverExtensions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(SoundEventReceiver);
TOWNHOLD_METHOD_WITH_ASSET(SoundEventReceiver, Play, SoundEventConfig);
TOWNHOLD_METHOD_WITH_ASSET(SoundEventReceiver, Stop, SoundEventConfig);

namespace {

// Reported by `Priority` when the default player has been destroyed; the middle of the 0 to 256
// range.
constexpr int DEFAULT_PRIORITY = 128;

// A player for a receiver that brings none of its own: positional, with the global 3D options.
Engine::AudioSource& AddPositionalSource(Engine::SceneObject& sceneObject) {
    const SoundGlobalConfig* config = Game::SoundGlobalConfig;
    // Points into the config rather than copying; null when there is no config or its 3D options
    // are unset.
    const AudioSourceOptions* options =
        config != nullptr && config->DefaultAudioSource3D ? &*config->DefaultAudioSource3D : nullptr;
    return SoundEventReceiverExtensions::AddAudioSource(sceneObject, options);
}

}  // namespace

SoundEventReceiver::SoundEventReceiver() = default;
// Defined where `ChannelController` is complete, as the owning pointers need to destroy it.
SoundEventReceiver::~SoundEventReceiver() = default;

void SoundEventReceiver::Awake() {
    // An earlier call may have set the receiver up already; a second `SetUp` would replace the
    // controllers and lose their active events and locks.
    if (!inited) {
        SetUp();
    }
}

void SoundEventReceiver::SetUp() {
    inited = true;
    Engine::AudioSource* source = defaultChannelAudioSource.Get();
    if (source == nullptr) {
        source = &AddPositionalSource(GetObject());
        defaultChannelAudioSource = source;
    }
    defaultChannel = std::make_unique<ChannelController>(*this, *source);
    for (const ChannelAudioSource& entry : channelAudioSources) {
        // Entries without a channel or a live source are skipped, and such a channel gets a player
        // on demand. If two entries name the same channel, the later one wins.
        if (entry.SoundChannel != nullptr && entry.AudioSource) {
            channels[entry.SoundChannel] = std::make_unique<ChannelController>(*this, *entry.AudioSource);
        }
    }
}

SoundEventReceiver::ChannelController& SoundEventReceiver::GetChanelFor(const SoundEventConfig* soundEvent) {
    if (!inited) {
        SetUp();
    }
    // A null event also lands on the default channel, so `GetAudioSourceFor(nullptr)` gives the
    // default player.
    if (soundEvent == nullptr || soundEvent->SoundChannel == nullptr) {
        return *defaultChannel;
    }
    // The lookup inserts an empty slot for a new channel. It has to be filled below, because
    // `ForEachChannel` dereferences every entry unchecked.
    std::unique_ptr<ChannelController>& channel = channels[soundEvent->SoundChannel];
    if (!channel) {
        const Engine::AudioSource* model = defaultChannel->AudioSource();
        // Only code outside the receiver can have destroyed the default player; then start afresh.
        Engine::AudioSource& source = model != nullptr
                                          ? SoundEventReceiverExtensions::CloneAudioSource(*model)
                                          : AddPositionalSource(GetObject());
        channel = std::make_unique<ChannelController>(*this, source);
    }
    return *channel;
}

template <class Action>
void SoundEventReceiver::ForEachChannel(Action action) const {
    // Still null before `SetUp`, which the const queries can meet.
    if (defaultChannel) {
        action(*defaultChannel);
    }
    for (const auto& [config, channel] : channels) {
        action(*channel);
    }
}

void SoundEventReceiver::Play(const SoundEventConfig* soundEvent, std::optional<float> volumeScale) {
    if (soundEvent == nullptr) {
        return;
    }
    GetChanelFor(soundEvent).Play(soundEvent, volumeScale);
}

void SoundEventReceiver::Stop(const SoundEventConfig* soundEvent, std::optional<float> volumeScale) {
    // Without this check a null event would reach the default channel's controller.
    if (soundEvent == nullptr) {
        return;
    }
    // For a channel not used before, this creates its player even though there is nothing to stop.
    GetChanelFor(soundEvent).Stop(soundEvent, volumeScale);
}

void SoundEventReceiver::Reset(const SoundEventConfig* soundEvent) {
    if (soundEvent == nullptr) {
        return;
    }
    GetChanelFor(soundEvent).Reset(soundEvent);
}

Engine::AudioSource* SoundEventReceiver::GetAudioSourceFor(const SoundEventConfig* soundEvent) {
    return GetChanelFor(soundEvent).AudioSource();
}

void SoundEventReceiver::SetOptionsToAllChanel(const Engine::AudioSource& reference) {
    // The options are read once, up front, so every player gets the same values even when the
    // reference is one of them.
    SetOptionsToAllChanel(AudioSourceOptions::Of(reference));
}

void SoundEventReceiver::SetOptionsToAllChanel(const AudioSourceOptions& reference) {
    // Without set-up there would be no players to copy to. Channels added later are cloned from
    // the default player, not from this reference.
    if (!inited) {
        SetUp();
    }
    ForEachChannel([&reference](const ChannelController& channel) {
        if (Engine::AudioSource* source = channel.AudioSource()) {
            SoundEventReceiverExtensions::CopyOptions(*source, reference);
        }
    });
}

int SoundEventReceiver::Priority() {
    if (!inited) {
        SetUp();
    }
    const Engine::AudioSource* source = defaultChannel->AudioSource();
    return source != nullptr ? source->Priority : DEFAULT_PRIORITY;
}

void SoundEventReceiver::SetPriority(int value) {
    if (!inited) {
        SetUp();
    }
    ForEachChannel([value](const ChannelController& channel) {
        // A channel whose source was destroyed is passed over and the rest still get the value.
        if (Engine::AudioSource* source = channel.AudioSource()) {
            source->Priority = value;
        }
    });
}

bool SoundEventReceiver::IsPlaying() const {
    bool playing = false;
    ForEachChannel([&playing](const ChannelController& channel) {
        const Engine::AudioSource* source = channel.AudioSource();
        // A source without a clip never counts, whatever `IsPlaying` says of it.
        playing = playing || (source != nullptr && source->Clip() != nullptr && source->IsPlaying());
    });
    return playing;
}

bool SoundEventReceiver::IsPlay(const SoundEventConfig* soundEvent) const {
    // An idle channel's active event is null, so a null argument would otherwise match it and
    // report true.
    if (soundEvent == nullptr) {
        return false;
    }
    bool active = false;
    ForEachChannel([&active, soundEvent](const ChannelController& channel) {
        active = active || channel.ActiveSoundEvent() == soundEvent;
    });
    return active;
}

}  // namespace SoundPart
