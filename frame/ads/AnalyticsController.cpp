/*
 * Turns the level service's notifications into TavrelKit events. A coming scene load reports a
 * level start; a coming completion reports the level as completed, then closes its open stages.
 * Both pass only for the level the service currently desires, a check that direct calls to the
 * public methods skip. The stage methods keep the list of open stages that these closings work
 * from.
 */
#include "frame/ads/AnalyticsController.h"

#include <algorithm>
#include <limits>

#include "frame/Game.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsController.h"
#include "frame/levels/ProgressController.h"
#include "platform/sdk/TavrelKit.h"

namespace Shared {
namespace {

// Levels loaded out of turn (the debug selection) are not the player's progress and report nothing.
bool IsSelectedLevel(const MainProject::LevelInfo* level) {
    // A null level is refused first, so it can't match a null desired level.
    return level != nullptr && Game::LevelsController != nullptr &&
           level == Game::LevelsController->GetDesiredLevelInfo();
}

// The count of completed levels plus one, held at the int maximum when the count already is.
int LevelNumber() {
    const int count = Game::ProgressController != nullptr ? Game::ProgressController->CurrentLevelIndex() : 0;
    // With 4 levels completed this gives 5, and without a progress controller 1.
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

}  // namespace

// The service is looked up once, here; if there is none yet, nothing is subscribed later either.
AnalyticsController::AnalyticsController() : levels(Game::LevelsController.get()) {
    if (levels != nullptr) {
        levels->OnBeforeSceneLoad.Subscribe(this, &AnalyticsController::OnBeforeSceneLoad);
        levels->OnBeforeCompleteLevel.Subscribe(this, &AnalyticsController::OnBeforeCompleteLevel);
    }
}

AnalyticsController::~AnalyticsController() {
    if (levels != nullptr) {
        levels->OnBeforeSceneLoad.UnsubscribeAll(this);
        levels->OnBeforeCompleteLevel.UnsubscribeAll(this);
    }
}

void AnalyticsController::LevelStarted(const std::string& levelName, int number) {
    Engine::TavrelKit::trackLevelStarted(levelName, number);
    // Stages left open by an earlier level are dropped without a completion event.
    activeStages.clear();
}

void AnalyticsController::LevelCompleted(const std::string& levelName, int number) {
    Engine::TavrelKit::trackLevelCompleted(levelName, number, 0);
    CompleteAllStages();
}

void AnalyticsController::LevelStageStarted(const std::string& stageName, int stageNumber) {
    Engine::TavrelKit::trackLevelStageStarted(stageName, stageNumber);
    activeStages.push_back(StageInfo{stageName, stageNumber});
}

void AnalyticsController::LevelStageCompleted(const std::string& stageName, int stageNumber) {
    Engine::TavrelKit::trackLevelStageCompleted(stageName, stageNumber, 0);
    // One event may close several stages: with (A, 1), (B, 2) and (C, 3) open, completing A with
    // number 2 leaves only C.
    std::erase_if(activeStages, [&](const StageInfo& stage) {
        return stage.Name == stageName || stage.Number == stageNumber;
    });
}

void AnalyticsController::CompleteAllStages() {
    for (const StageInfo& stage : activeStages) {
        Engine::TavrelKit::trackLevelStageCompleted(stage.Name, stage.Number, 0);
    }
    // Emptied after sending, so a repeated call reports no stage twice.
    activeStages.clear();
}

void AnalyticsController::OnBeforeSceneLoad(const MainProject::LevelInfo* level) {
    if (IsSelectedLevel(level)) {
        LevelStarted(level->SceneName(), LevelNumber());
    }
}

void AnalyticsController::OnBeforeCompleteLevel(const MainProject::LevelInfo* level) {
    if (IsSelectedLevel(level)) {
        Engine::TavrelKit::trackLevelCompleted(level->SceneName(), LevelNumber(), 0);
        CompleteAllStages();
    }
}

}  // namespace Shared
