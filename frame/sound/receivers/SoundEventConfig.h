#pragma once

#include <vector>

#include "platform/data/Reflected.h"

namespace Engine {
class AudioClip;
}

namespace SoundPart {

class SoundChannelConfig;

/// One sound of the game: the clips it plays (start, loop, ending and layered one-shots), how each
/// clip is picked, the channel that plays it and the events it holds back for a while.
class SoundEventConfig : public Engine::Asset {
public:
    enum class ClipSetPlayType { Default = 0, OneShot = 10 };
    enum class ClipSetOrderType { Start = 0, Loop = 10, LoopRandom = 11, Ending = 20 };
    enum class ClipSelectionType { Random = 0, Sequence = 10 };

    struct ClipSet {
        /// One-shots layer over the channel's clip; `Default` sets take the clip itself.
        ClipSetPlayType PlayType = ClipSetPlayType::Default;
        /// Its place in the event; only read for `Default` sets.
        ClipSetOrderType OrderType = ClipSetOrderType::Start;
        /// Linear, 0..1, times the play call's scale.
        float VolumeScale = 1;
        /// How a clip of the set is picked.
        SoundEventConfig::ClipSelectionType ClipSelectionType = SoundEventConfig::ClipSelectionType::Random;
        /// The clips to pick from; a set without clips is passed over.
        std::vector<const Engine::AudioClip*> Clips;

        template <class V>
        void VisitFields(V& visit) {
            visit("PlayType", PlayType);
            visit("OrderType", OrderType);
            visit("VolumeScale", VolumeScale);
            visit("ClipSelectionType", ClipSelectionType);
            visit("Clips", Clips);
        }
    };

    struct LockRule {
        /// Held back on the same channel of the same receiver.
        const SoundEventConfig* EventToLock = nullptr;
        /// Seconds of real time, counted from each start of this event.
        float LockTime = 0;

        template <class V>
        void VisitFields(V& visit) {
            visit("EventToLock", EventToLock);
            visit("LockTime", LockTime);
        }
    };

    /// The channel that plays it; null for the receiver's default channel.
    const SoundChannelConfig* SoundChannel = nullptr;
    /// In authored order; the first usable set of each kind is taken, all one-shot sets sound.
    std::vector<ClipSet> ClipSets;
    /// Applied each time the event starts.
    std::vector<LockRule> LockRules;

    template <class V>
    void VisitFields(V& visit) {
        visit("SoundChannel", SoundChannel);
        visit("ClipSets", ClipSets);
        visit("LockRules", LockRules);
    }
};

}  // namespace SoundPart
