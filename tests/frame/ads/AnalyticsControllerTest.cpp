#include <gmock/gmock.h>

#include "frame/Game.h"
#include "frame/ads/AnalyticsController.h"
#include "frame/launch/LaunchWorld.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsController.h"
#include "frame/levels/ProgressController.h"

namespace Testing {
namespace {

using Engine::SceneManager;
using MainProject::LevelInfo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FrameAnalytics : public LaunchWorld {
protected:
    void SetUp() override {
        LaunchWorld::SetUp();
        StoreCompletedLevels(4);  // the sequence selects B
        Game::Init();
        SceneManager::LoadScene("SceneA");
        analytics = Game::AnalyticsController.get();
    }

    const LevelInfo* Level(const char* name) {
        return Engine::AssetDatabase::Load<LevelInfo>(std::string("levels/") + name);
    }

    Shared::AnalyticsController* analytics = nullptr;
};

TEST_F(FrameAnalytics, AStageIsClosedByItsNameOrItsNumber) {
    analytics->LevelStageStarted("A", 1);
    analytics->LevelStageStarted("B", 2);
    analytics->LevelStageStarted("C", 3);
    analytics->LevelStageCompleted("B", 1);
    ASSERT_EQ(analytics->ActiveStages().size(), 1u);
    EXPECT_EQ(analytics->ActiveStages()[0].Name, "C");
    EXPECT_THAT(CallsStartingWith("track"),
                ElementsAre("trackLevelStageStarted A 1", "trackLevelStageStarted B 2",
                            "trackLevelStageStarted C 3", "trackLevelStageCompleted B 1 0"));
}

TEST_F(FrameAnalytics, TheSelectedLevelStartsAndCompletesWithOneNumberAndClosesItsStages) {
    Game::LevelsController->LoadNext(false, false);
    ASSERT_TRUE(StepUntilScene("SceneB"));
    analytics->LevelStageStarted("Intro", 1);
    analytics->LevelStageStarted("Fight", 2);
    Game::LevelsController->CompleteCurrent();
    EXPECT_THAT(CallsStartingWith("track"),
                ElementsAre("trackLevelStarted SceneB 5", "trackLevelStageStarted Intro 1",
                            "trackLevelStageStarted Fight 2", "trackLevelCompleted SceneB 5 0",
                            "trackLevelStageCompleted Intro 1 0", "trackLevelStageCompleted Fight 2 0"));
    EXPECT_THAT(analytics->ActiveStages(), IsEmpty());
}

TEST_F(FrameAnalytics, ALevelStartForgetsTheOpenStagesWithoutReportingThem) {
    analytics->LevelStageStarted("Left open", 3);
    Game::LevelsController->LoadNext(false, false);
    ASSERT_TRUE(StepUntilScene("SceneB"));
    EXPECT_THAT(analytics->ActiveStages(), IsEmpty());
    EXPECT_THAT(CallsStartingWith("trackLevelStageCompleted"), IsEmpty());
}

TEST_F(FrameAnalytics, ALevelOutOfTurnReportsNothing) {
    Game::LevelsController->LoadCustom(Level("C"), false);
    ASSERT_TRUE(StepUntilScene("SceneC"));
    analytics->LevelStageStarted("Intro", 1);
    Game::LevelsController->CompleteCurrent();
    EXPECT_THAT(CallsStartingWith("trackLevel"), ElementsAre("trackLevelStageStarted Intro 1"));
    EXPECT_EQ(Game::ProgressController->CurrentLevelIndex(), 5) << "it still counts";
}

TEST_F(FrameAnalytics, LevelCompletedReportsAndClosesTheStages) {
    analytics->LevelStageStarted("Intro", 1);
    analytics->LevelCompleted("Town", 2);
    EXPECT_THAT(CallsStartingWith("track"),
                ElementsAre("trackLevelStageStarted Intro 1", "trackLevelCompleted Town 2 0",
                            "trackLevelStageCompleted Intro 1 0"));
}

}  // namespace
}  // namespace Testing
