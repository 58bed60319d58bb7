#pragma once

#include "frame/emoji/EmojiType.h"

namespace Engine {
class Asset;
class ParticleSystem;
class Texture;
class Transform;
}  // namespace Engine

namespace MainProject {

/// The emoji pop-ups over units. One per level, made and owned by the level context.
class EmojiController {
public:
    /// Takes the emoji table of `Game::GameConfig`.
    EmojiController();
    virtual ~EmojiController() = default;
    EmojiController(const EmojiController&) = delete;
    EmojiController& operator=(const EmojiController&) = delete;

    /// Pops the type's emoji under `root`; with `withAutoPush` the particle pool takes it back once it
    /// has played. Null when the type has no emoji.
    virtual Engine::ParticleSystem* PopEmoji(EmojiType emojiType, Engine::Transform* root, bool withAutoPush);
    /// The same with the given picture; null for an empty texture.
    virtual Engine::ParticleSystem* PopEmoji(const Engine::Texture* texture, Engine::Transform* root,
                                             bool withAutoPush);

private:
    const Engine::Asset* emojiesConfig = nullptr;
};

}  // namespace MainProject
