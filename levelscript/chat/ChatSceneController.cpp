/*
 * Runs a chat level as a chain: Awake finds the panel, Start gives it the dialogue with an end
 * callback, and the callback starts the delayed routine that leaves the level.
 */
#include "levelscript/chat/ChatSceneController.h"

#include "frame/Game.h"
#include "frame/levels/LevelsController.h"
#include "levelscript/dialogue/UiChatPanel.h"
#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::ChatPart {

TOWNHOLD_COMPONENT(ChatSceneController);

void ChatSceneController::Awake() {
    chatPanel = Engine::Find::FirstObjectOfType<UiChatPanel>(true);
}

void ChatSceneController::Start() {
    if (UiChatPanel* panel = chatPanel.Get()) {
        panel->StartDialogue(dialogue, [this] { OnDialogueEnded(); });
    } else {
        Engine::Log::Error("[ChatSceneController] The scene has no chat panel to play the dialogue on");
    }
}

void ChatSceneController::OnDialogueEnded() {
    // A second end report would start a second routine, which would complete and load a level
    // again.
    if (ending) {
        return;
    }
    ending = true;
    StartRoutine(CompleteRoutine());
}

Engine::Routine ChatSceneController::CompleteRoutine() {
    co_await Engine::WaitSeconds{COMPLETE_DELAY};
    if (Game::LevelsController != nullptr) {
        // Completion comes first, while the finished level is still the current one.
        Game::LevelsController->CompleteCurrent();
        Game::LevelsController->LoadNext(false, true);
    }
}

}  // namespace MainProject::ChatPart
