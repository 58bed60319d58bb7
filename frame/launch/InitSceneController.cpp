/*
 * Runs the start of the game as one routine. It polls the SDK each frame, lets the game react to
 * its start, and after a short delay brings up the loading screen and asks the levels controller
 * for a level. The game's reaction comes before the choice, so a level order applied there already
 * counts for the first load.
 */
#include "frame/launch/InitSceneController.h"

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsConfig.h"
#include "frame/levels/LevelsController.h"
#include "frame/loading/LoadingController.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"
#include "platform/runner/RunOptions.h"
#include "platform/sdk/TavrelKit.h"

namespace MainProject {

TOWNHOLD_COMPONENT(InitSceneController);

namespace {

// The level named on the command line (`--level NAME`), an authored level asset; null when none is asked for.
const LevelInfo* AskedLevel() {
    const std::string& name = Engine::RunOptions::Current().Level;
    if (name.empty()) {
        return nullptr;
    }
    const LevelsConfig* levels = Game::GameConfig != nullptr ? Game::GameConfig->LevelsConfig : nullptr;
    // The search covers the authored sequence, so a level asset left out of it cannot be asked for
    // by name.
    const LevelInfo* level = levels != nullptr ? levels->FindLevelInfo(name) : nullptr;
    if (level == nullptr) {
        Engine::Log::Error("InitSceneController: there is no level named " + name +
                           "; the stored progress chooses");
    }
    return level;
}

}  // namespace

void InitSceneController::Start() {
    StartRoutine(StartingRoutine());
}

Engine::Routine InitSceneController::StartingRoutine() {
    while (!Engine::TavrelKit::isInitialized()) {
        co_await Engine::WaitFrame{};
    }
    Game::OnTavrelKitInitialized();
    co_await Engine::WaitRealSeconds{START_DELAY};

    if (Shared::LoadingPart::LoadingController* loading = Game::LoadingController) {
        // Marks the screen as shown, so the load requested below starts without playing the show
        // animation first.
        loading->ShowImmediatelly();
    }
    if (Game::LevelsController == nullptr) {
        Engine::Log::Error("InitSceneController: the game's services were not made; no level is loaded");
        co_return;
    }
    if (const LevelInfo* asked = AskedLevel()) {
        // Bypasses the stored progress, which stays as it is.
        Game::LevelsController->LoadCustom(asked, false);
    } else {
        Game::LevelsController->LoadNext(false, false);
    }
}

}  // namespace MainProject
