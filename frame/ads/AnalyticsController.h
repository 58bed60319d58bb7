#pragma once

#include <string>
#include <vector>

namespace MainProject {
class LevelInfo;
class LevelsController;
}  // namespace MainProject

namespace Shared {

/// The only sender of the level and stage events. It reports the start and the completion of the level
/// that the sequence selects, and completes the stages still open with their level.
class AnalyticsController {
public:
    struct StageInfo {
        std::string Name;
        int Number = 0;  ///< the stage's number in its level
    };

    /// Subscribes to the level service held by `Game` (made before this).
    AnalyticsController();
    ~AnalyticsController();
    AnalyticsController(const AnalyticsController&) = delete;
    AnalyticsController& operator=(const AnalyticsController&) = delete;

    void LevelStarted(const std::string& levelName, int number);
    void LevelCompleted(const std::string& levelName, int number);
    void LevelStageStarted(const std::string& stageName, int stageNumber);
    /// Closes every open stage with that name or that number.
    void LevelStageCompleted(const std::string& stageName, int stageNumber);
    void CompleteAllStages();

    /// Stages started and not completed in the current level, in start order.
    const std::vector<StageInfo>& ActiveStages() const { return activeStages; }

private:
    void OnBeforeSceneLoad(const MainProject::LevelInfo* level);
    void OnBeforeCompleteLevel(const MainProject::LevelInfo* level);

    std::vector<StageInfo> activeStages;
    MainProject::LevelsController* levels;  // the service subscribed to; it outlives this
};

}  // namespace Shared
