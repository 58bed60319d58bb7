#pragma once

namespace Engine {
class Asset;
}

namespace MainProject {

/// The emoji pop-ups over units. One per level, made and owned by the level context.
class EmojiController {
public:
    /// Takes the emoji table of `Game::GameConfig`.
    EmojiController();
    EmojiController(const EmojiController&) = delete;
    EmojiController& operator=(const EmojiController&) = delete;

private:
    const Engine::Asset* emojiesConfig = nullptr;
};

}  // namespace MainProject
