/*
 * The analytics controller runs inside a launched game, and its track calls to the SDK are
 * compared with what happened to levels and stages. Levels are mostly loaded and completed through
 * the LevelsController, while stages are reported to the analytics controller directly. The list
 * of open stages links the two: stage starts add to it, stage completions remove from it, and a
 * reported level start or completion empties it. A level load needs frames to finish, so tests
 * wait for the scene before they go on.
 */
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/ads/AnalyticsController.h"
#include "frame/launch/LaunchWorld.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsController.h"
#include "frame/levels/ProgressController.h"
#include "platform/storage/SettingsStore.h"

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
        // Stored before Game::Init so that the game starts with this count. With three levels in
        // the sequence, 4 leaves remainder 1, which is the second level, B.
        StoreCompletedLevels(4);  // the sequence selects B
        Game::Init();
        SceneManager::LoadScene("SceneA");
        // A borrowed pointer: Game keeps the ownership.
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
    // Name B matches the second stage and number 1 matches the first, so one call closes both and
    // only C stays open. A single completion is reported, with the name and number exactly as
    // given.
    analytics->LevelStageCompleted("B", 1);
    ASSERT_EQ(analytics->ActiveStages().size(), 1u);
    EXPECT_EQ(analytics->ActiveStages()[0].Name, "C");
    EXPECT_THAT(CallsStartingWith("track"),
                ElementsAre("trackLevelStageStarted A 1", "trackLevelStageStarted B 2",
                            "trackLevelStageStarted C 3", "trackLevelStageCompleted B 1 0"));
}

TEST_F(FrameAnalytics, TheSelectedLevelStartsAndCompletesWithOneNumberAndClosesItsStages) {
    // Four levels are completed, so the one that starts is number 5. Completing it raises the
    // stored count, yet the completion must still be reported as 5.
    Game::LevelsController->LoadNext(false, false);
    ASSERT_TRUE(StepUntilScene("SceneB"));
    analytics->LevelStageStarted("Intro", 1);
    analytics->LevelStageStarted("Fight", 2);
    Game::LevelsController->CompleteCurrent();
    // The level's completion is reported first, then its open stages in the order they were
    // started.
    EXPECT_THAT(CallsStartingWith("track"),
                ElementsAre("trackLevelStarted SceneB 5", "trackLevelStageStarted Intro 1",
                            "trackLevelStageStarted Fight 2", "trackLevelCompleted SceneB 5 0",
                            "trackLevelStageCompleted Intro 1 0", "trackLevelStageCompleted Fight 2 0"));
    EXPECT_THAT(analytics->ActiveStages(), IsEmpty());
}

TEST_F(FrameAnalytics, ALevelStartForgetsTheOpenStagesWithoutReportingThem) {
    // Opened before the load, so the stage belongs to no part of the new level and has to vanish
    // when that level starts.
    analytics->LevelStageStarted("Left open", 3);
    Game::LevelsController->LoadNext(false, false);
    ASSERT_TRUE(StepUntilScene("SceneB"));
    EXPECT_THAT(analytics->ActiveStages(), IsEmpty());
    EXPECT_THAT(CallsStartingWith("trackLevelStageCompleted"), IsEmpty());
}

TEST_F(FrameAnalytics, ALevelOutOfTurnReportsNothing) {
    // The count selects B, so loading C is out of turn. Neither its start nor its completion is
    // reported, and completing it does not report the stage either, though the count still goes
    // from 4 to 5.
    Game::LevelsController->LoadCustom(Level("C"), false);
    ASSERT_TRUE(StepUntilScene("SceneC"));
    analytics->LevelStageStarted("Intro", 1);
    Game::LevelsController->CompleteCurrent();
    EXPECT_THAT(CallsStartingWith("trackLevel"), ElementsAre("trackLevelStageStarted Intro 1"));
    EXPECT_EQ(Game::ProgressController->CurrentLevelIndex(), 5) << "it still counts";
}

TEST_F(FrameAnalytics, LevelCompletedReportsAndClosesTheStages) {
    analytics->LevelStageStarted("Intro", 1);
    // Called directly, without a level load, so the name and number in the report are the
    // arguments themselves.
    analytics->LevelCompleted("Town", 2);
    EXPECT_THAT(CallsStartingWith("track"),
                ElementsAre("trackLevelStageStarted Intro 1", "trackLevelCompleted Town 2 0",
                            "trackLevelStageCompleted Intro 1 0"));
}

// A count at the int maximum can only come from a damaged store; adding one must not wrap it.
TEST_F(FrameAnalytics, ACountAtTheIntMaximumReportsAndStaysAtTheMaximum) {
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        int completed;
        const char* scene;  // what the count selects in the sequence A, B, C
        std::string number;
        int after;
    };
    // The maximum, 2147483647, leaves remainder 1 when divided by 3, so it selects B, and one less
    // selects A. The first case reaches the maximum by a normal increment; in the second, both the
    // reported number and the stored count have to stay there.
    for (const Case& c :
         {Case{MAX - 1, "SceneA", std::to_string(MAX), MAX}, Case{MAX, "SceneB", std::to_string(MAX), MAX}}) {
        SCOPED_TRACE(c.completed);
        SceneManager::LoadScene("SceneC");  // so that the load below has a scene to change
        Game::ProgressController->SetCurrentLevelIndex(c.completed);
        // Recorded calls pile up over both rounds, so the list length is kept and only the calls
        // after it are compared.
        const size_t before = CallsStartingWith("trackLevel").size();
        Game::LevelsController->LoadNext(false, false);
        ASSERT_TRUE(StepUntilScene(c.scene));
        Game::LevelsController->CompleteCurrent();

        const std::vector<std::string> calls = CallsStartingWith("trackLevel");
        EXPECT_THAT(
            std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()),
            ElementsAre(std::string("trackLevelStarted ") + c.scene + " " + c.number,
                        std::string("trackLevelCompleted ") + c.scene + " " + c.number + " 0"));
        EXPECT_EQ(Game::ProgressController->CurrentLevelIndex(), c.after);
        // Reloading leaves only what was saved, so the next check shows that the new count reached
        // the store and not just memory.
        Engine::SettingsStore::Reload();
        EXPECT_EQ(Engine::SettingsStore::GetInt("PP_CLDNX"), c.after);
        EXPECT_EQ(Game::LevelsController->GetDesiredLevelInfo()->SceneName(), "SceneB") << "MAX selects B";
    }
}

}  // namespace
}  // namespace Testing
