#include "levelscript/emoji/EmojiController.h"

#include "frame/Game.h"
#include "frame/GameConfig.h"

namespace MainProject {

EmojiController::EmojiController()
    : emojiesConfig(Game::GameConfig != nullptr ? Game::GameConfig->EmojiesConfig : nullptr) {}

}  // namespace MainProject
