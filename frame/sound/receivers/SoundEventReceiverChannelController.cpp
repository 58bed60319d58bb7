/*
 * Plays sound events on one audio source, one event at a time. Play replaces the running routine
 * with a new one that fires the one-shots, plays the start clip, waits out its length and then
 * begins the loop. Without a loop the ending follows at once, otherwise it waits for Stop. The
 * active event ties these together, since it is what Stop may still end. Lock times and sequence
 * counters outlive a single routine and are keyed by address, so configs must stay where they are
 * in memory.
 */
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace SoundPart {

using ClipSet = SoundEventConfig::ClipSet;

namespace {

bool IsUsable(const ClipSet& set) {
    return !set.Clips.empty();
}

bool IsDefaultOf(const ClipSet& set, SoundEventConfig::ClipSetOrderType order) {
    return set.PlayType == SoundEventConfig::ClipSetPlayType::Default && set.OrderType == order &&
           IsUsable(set);
}

// The first match in the config's own order wins, whichever of the two order types it has; sets
// without clips are passed over.
const ClipSet* FirstDefault(const SoundEventConfig& soundEvent, SoundEventConfig::ClipSetOrderType order,
                            SoundEventConfig::ClipSetOrderType orOrder) {
    for (const ClipSet& set : soundEvent.ClipSets) {
        if (IsDefaultOf(set, order) || IsDefaultOf(set, orOrder)) {
            return &set;
        }
    }
    return nullptr;
}

const ClipSet* FirstDefault(const SoundEventConfig& soundEvent, SoundEventConfig::ClipSetOrderType order) {
    return FirstDefault(soundEvent, order, order);
}

}  // namespace

SoundEventReceiver::ChannelController::ChannelController(SoundEventReceiver& receiver,
                                                         Engine::AudioSource& audioSource)
    : receiver(&receiver), audioSource(&audioSource) {}

void SoundEventReceiver::ChannelController::Play(const SoundEventConfig* soundEvent,
                                                 std::optional<float> volumeScale) {
    const float now = Engine::Time::RealTime();
    // A lock holds only while its end lies ahead of the clock: locked at 10 s for 2 s, the event
    // is refused at 11 s and plays again at 12 s. A refused call leaves the current sound alone.
    if (const auto lock = lockTimes.find(soundEvent); lock != lockTimes.end() && lock->second > now) {
        return;
    }
    // The old routine has to go first, or after its wait it would put its loop clip into the
    // source that the new event now uses. The replaced event gets no ending here.
    if (soundEventRoutine.IsRunning()) {
        receiver->StopRoutine(soundEventRoutine);
    }
    soundEventRoutine = {};
    // A switched-off object can sound nothing, and the engine would refuse the routine with an error.
    if (receiver->GetObject().IsActiveInHierarchy()) {
        soundEventRoutine = receiver->StartRoutine(SoundEventRoutine(soundEvent, volumeScale));
    }
    // Locks are set even when the object is switched off and no routine was started. A new lock
    // overwrites the earlier end time.
    for (const SoundEventConfig::LockRule& rule : soundEvent->LockRules) {
        if (rule.EventToLock != nullptr) {
            lockTimes[rule.EventToLock] = now + rule.LockTime;
        }
    }
}

void SoundEventReceiver::ChannelController::Stop(const SoundEventConfig* soundEvent,
                                                 std::optional<float> volumeScale) {
    // Only the active event can be stopped, so a late stop for one that has run out or been
    // replaced does not cut off its successor.
    if (soundEvent == nullptr || soundEvent != activeSoundEvent) {
        return;
    }
    PlayStop(soundEvent, volumeScale);
    // During the start clip the routine is still waiting; left alive, it would begin the loop
    // after the ending.
    if (soundEventRoutine.IsRunning()) {
        receiver->StopRoutine(soundEventRoutine);
    }
    soundEventRoutine = {};
    activeSoundEvent = nullptr;
}

void SoundEventReceiver::ChannelController::Reset(const SoundEventConfig* soundEvent) {
    if (soundEvent == nullptr) {
        return;
    }
    for (const ClipSet& set : soundEvent->ClipSets) {
        sequenceCounters.erase(&set);
    }
}

Engine::Routine SoundEventReceiver::ChannelController::SoundEventRoutine(const SoundEventConfig* soundEvent,
                                                                         std::optional<float> volumeScale) {
    if (soundEvent->ClipSets.empty()) {
        activeSoundEvent = nullptr;
        co_return;
    }
    activeSoundEvent = soundEvent;
    const float volume = volumeScale.value_or(1.0f);

    // One-shots bypass the clip slot, so each usable set of this kind is fired, while start, loop
    // and ending take one set each.
    for (const ClipSet& set : soundEvent->ClipSets) {
        if (set.PlayType == SoundEventConfig::ClipSetPlayType::OneShot && IsUsable(set)) {
            const Engine::AudioClip* clip = GetClip(set);
            if (Engine::AudioSource* source = audioSource.Get(); source != nullptr && clip != nullptr) {
                source->PlayOneShot(clip, volume * set.VolumeScale);
            }
        }
    }

    if (Engine::AudioSource* source = audioSource.Get()) {
        source->SetClip(nullptr);
    }
    float startLength = 0;
    if (const ClipSet* start = FirstDefault(*soundEvent, SoundEventConfig::ClipSetOrderType::Start)) {
        if (const Engine::AudioClip* clip = PlaySet(*start, volume, false)) {
            startLength = clip->Length();
        }
    }
    if (startLength > 0) {
        co_await Engine::WaitRealSeconds{startLength};
    }

    if (Engine::AudioSource* source = audioSource.Get()) {
        source->SetClip(nullptr);
    }
    const Engine::AudioClip* loopClip = nullptr;
    if (const ClipSet* loop = FirstDefault(*soundEvent, SoundEventConfig::ClipSetOrderType::Loop,
                                           SoundEventConfig::ClipSetOrderType::LoopRandom)) {
        loopClip = PlaySet(*loop, volume, true);
    }
    if (loopClip == nullptr) {
        // Cleared before the ending plays, so a later Stop for this event finds nothing to do and
        // the ending is not started twice.
        activeSoundEvent = nullptr;
        PlayStop(soundEvent, volumeScale);
    }
}

void SoundEventReceiver::ChannelController::PlayStop(const SoundEventConfig* soundEvent,
                                                     std::optional<float> volumeScale) {
    if (Engine::AudioSource* source = audioSource.Get()) {
        source->SetClip(nullptr);
    }
    if (const ClipSet* ending = FirstDefault(*soundEvent, SoundEventConfig::ClipSetOrderType::Ending)) {
        PlaySet(*ending, volumeScale.value_or(1.0f), false);
    }
}

const Engine::AudioClip* SoundEventReceiver::ChannelController::PlaySet(const ClipSet& set, float volume,
                                                                        bool loop) {
    Engine::AudioSource* source = audioSource.Get();
    const Engine::AudioClip* clip = GetClip(set);
    if (source == nullptr || clip == nullptr) {
        return nullptr;
    }
    // Written each time because start, loop and ending share this source. An event scale of 0.5
    // and a set scale of 0.8 give a volume of 0.4.
    source->Loop = loop;
    source->Volume = volume * set.VolumeScale;
    source->SetClip(clip);
    if (set.OrderType == SoundEventConfig::ClipSetOrderType::LoopRandom) {
        // The draw includes 1, and a loop started exactly at its end has no first pass: start at the top.
        const float length = clip->Length();
        const float position = length * Engine::Random::Value();
        source->SetTime(position < length ? position : 0.0f);
    }
    source->Play();
    return clip;
}

const Engine::AudioClip* SoundEventReceiver::ChannelController::GetClip(const ClipSet& set) {
    const int count = static_cast<int>(set.Clips.size());
    if (count == 0) {
        return nullptr;
    }
    switch (set.ClipSelectionType) {
        case SoundEventConfig::ClipSelectionType::Random:
            return set.Clips[static_cast<size_t>(Engine::Random::Range(0, count))];
        case SoundEventConfig::ClipSelectionType::Sequence: {
            // The counter starts at 0 on first use and the remainder turns it into a clip, so
            // three clips play as 0, 1, 2, 0. Reset erases it, which brings back the first clip.
            int& counter = sequenceCounters[&set];
            const int index = counter % count;
            ++counter;
            return set.Clips[static_cast<size_t>(index)];
        }
    }
    return nullptr;
}

}  // namespace SoundPart
