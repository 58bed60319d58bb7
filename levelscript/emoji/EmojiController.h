#pragma once

#include "frame/emoji/EmojiType.h"

namespace Engine {
class ParticleSystem;
class Texture;
class Transform;
}  // namespace Engine

namespace MainProject {

class AllEmojiesConfig;

/// The emoji pop-ups over units. One per level, made and owned by the level context.
class EmojiController {
public:
    /// Takes the emoji table of `Game::GameConfig`.
    EmojiController();
    explicit EmojiController(const AllEmojiesConfig* config) : emojiesConfig(config) {}
    virtual ~EmojiController() = default;
    EmojiController(const EmojiController&) = delete;
    EmojiController& operator=(const EmojiController&) = delete;

    /// Pops the type's emoji (its first entry in the table) from the level's particle pool under `root`;
    /// with `withAutoPush` the pool takes it back once it has played. Null when the type has no emoji.
    virtual Engine::ParticleSystem* PopEmoji(EmojiType emojiType, Engine::Transform* root, bool withAutoPush);
    /// The same with the given picture; null for an empty texture.
    virtual Engine::ParticleSystem* PopEmoji(const Engine::Texture* texture, Engine::Transform* root,
                                             bool withAutoPush);

    /// Emoji popped since the level began.
    int PoppedCount() const { return poppedCount; }

private:
    template <class Change>
    Engine::ParticleSystem* Pop(Engine::Transform* root, bool withAutoPush, Change change);

    const AllEmojiesConfig* emojiesConfig = nullptr;
    int poppedCount = 0;
};

}  // namespace MainProject
