#include "levelscript/emoji/EmojiController.h"

#include "frame/Game.h"
#include "frame/GameConfig.h"

namespace MainProject {

EmojiController::EmojiController()
    : emojiesConfig(Game::GameConfig != nullptr ? Game::GameConfig->EmojiesConfig : nullptr) {}

// The emoji table and its template come with the pop-ups themselves; until then nothing is shown.
Engine::ParticleSystem* EmojiController::PopEmoji(EmojiType, Engine::Transform*, bool) {
    return nullptr;
}

Engine::ParticleSystem* EmojiController::PopEmoji(const Engine::Texture*, Engine::Transform*, bool) {
    return nullptr;
}

}  // namespace MainProject
