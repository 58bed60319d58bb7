#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "units/teams/TeamController.h"

// The team relations belong to the units folder, below which the launch in frame/ cannot see; the
// launch reaches them through these hooks, set before any launch hook runs.

std::unique_ptr<MainProject::TeamController> Game::TeamController;

namespace {

void CreateTeamController() {
    Game::TeamController = std::make_unique<MainProject::TeamController>(
        Game::GameConfig != nullptr ? Game::GameConfig->DefaultTeamRelationConfig : nullptr);
}

void TeamControllerOnTavrelKitInitialized() {
    if (Game::TeamController != nullptr) {
        Game::TeamController->OnTavrelKitInitialized();
    }
}

void DropTeamController() {
    Game::TeamController.reset();
}

// Static initialisation: the hooks' own storage is constant-initialised, so it is set before this runs.
[[maybe_unused]] const bool hooksSet = [] {
    Game::TeamControllerLaunch = {&CreateTeamController, &TeamControllerOnTavrelKitInitialized,
                                  &DropTeamController};
    return true;
}();

}  // namespace
