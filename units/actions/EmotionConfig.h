#pragma once

#include "frame/emoji/EmojiType.h"
#include "platform/data/Reflected.h"

namespace Engine {
class Texture;
}
namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject::UnitPart {

/// A mood shown over a unit: an emoji popped over its head and an optional sound on the unit.
class EmotionConfig : public Engine::Asset {
public:
    EmojiType Emoji = EmojiType::NaN;               ///< the emoji to pop; `NaN` pops none
    const Engine::Texture* EmojiTexture = nullptr;  ///< a picture popped instead of `Emoji`; may be empty
    const SoundPart::SoundEventConfig* Sound = nullptr;  ///< played on the unit's receiver; may be empty

    template <class V>
    void VisitFields(V& visit) {
        visit("Emoji", Emoji);
        visit("EmojiTexture", EmojiTexture);
        visit("Sound", Sound);
    }
};

}  // namespace MainProject::UnitPart
