#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsController.h"
#include "levelscript/dialogue/UiChatPanel.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/FinishPanelHolder.h"
#include "platform/core/Find.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

// "levelEnd": how the level that completed last in the run stood as it completed: its scene, whether
// its finish had finished and shown the board, whether its chat had ended; null while none has. By the
// end of a run that played a level through, the "finish" and "chat" sections already describe the
// next level.
struct LevelEndRecord {
    bool watching = false;
    Engine::Json last;
};

LevelEndRecord& Record() {
    static LevelEndRecord record;
    return record;
}

void OnBeforeCompleteLevel(const LevelInfo* level) {
    Engine::Json end = {{"scene", level != nullptr ? Engine::Json(level->SceneName()) : Engine::Json()}};
    const InGameContext* context = InGameContext::Current.get();
    const FinishControllerBase* finish = context != nullptr ? context->FinishController.Get() : nullptr;
    const UiPart::UiInGame* hud = context != nullptr ? context->UiInGame.Get() : nullptr;
    const UiPart::FinishPanelHolder* holder = hud != nullptr ? hud->FinishPanelHolder() : nullptr;
    end["finished"] = finish != nullptr && finish->IsFinished();
    end["boardShown"] = holder != nullptr && holder->BoardShown();
    const ChatPart::UiChatPanel* chat = Engine::Find::FirstObjectOfType<ChatPart::UiChatPanel>(true);
    end["chatEnded"] = chat != nullptr ? Engine::Json(chat->Ended()) : Engine::Json();
    Record().last = std::move(end);
}

// The levels' service is made by a launch hook of its own, so it is looked for on the first frame.
void WatchLevels() {
    LevelEndRecord& record = Record();
    if (record.watching || Game::LevelsController == nullptr) {
        return;
    }
    record.watching = true;
    Game::LevelsController->OnBeforeCompleteLevel.Subscribe(&record, &OnBeforeCompleteLevel);
    Engine::FrameLoop::Phase(Engine::FramePhase::Input).UnsubscribeAll(&record);
}

void AddLevelEndReport() {
    Engine::RunReport::SetSection("levelEnd", [] { return Record().last; });
    Engine::FrameLoop::Phase(Engine::FramePhase::Input).Subscribe(&Record(), &WatchLevels);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddLevelEndReport);

}  // namespace MainProject
