#pragma once

#include <vector>

#include "frame/emoji/EmojiType.h"
#include "platform/data/Reflected.h"

namespace Engine {
class Template;
class Texture;
}  // namespace Engine

namespace MainProject {

/// One emoji's picture.
struct EmojiInfo {
    MainProject::EmojiType EmojiType = MainProject::EmojiType::NaN;
    const Engine::Texture* EmojiSprite = nullptr;

    template <class V>
    void VisitFields(V& visit) {
        visit("EmojiType", EmojiType);
        visit("EmojiSprite", EmojiSprite);
    }
};

/// The emoji template and the picture of each emoji type.
class AllEmojiesConfig : public Engine::Asset {
public:
    /// A particle effect with an `EmojiVisualChangerBase`; empty: no emoji shows.
    const Engine::Template* DefaultEmojiTemplate = nullptr;
    std::vector<EmojiInfo> AllImojies;  ///< the first entry of a type is used

    template <class V>
    void VisitFields(V& visit) {
        visit("DefaultEmojiTemplate", DefaultEmojiTemplate);
        visit("AllImojies", AllImojies);
    }
};

}  // namespace MainProject
