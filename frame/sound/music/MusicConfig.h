#pragma once

#include <vector>

#include "platform/data/Reflected.h"

namespace Engine {
class AudioClip;
}

namespace SoundPart {

/// Music to play: clips played one after the other in list order, wrapping round.
class MusicConfig : public Engine::Asset {
public:
    bool StartFromRandom = false;  ///< the first clip is drawn at random instead of the first in the list
    float Volume = 1;              ///< linear, 0..1
    std::vector<const Engine::AudioClip*> Clips;  ///< played in order; none plays nothing

    template <class V>
    void VisitFields(V& visit) {
        visit("StartFromRandom", StartFromRandom);
        visit("Volume", Volume);
        visit("Clips", Clips);
    }
};

}  // namespace SoundPart
