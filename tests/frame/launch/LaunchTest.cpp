#include <gmock/gmock.h>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/launch/InitSceneController.h"
#include "frame/launch/LaunchWorld.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsController.h"
#include "frame/levels/ProgressController.h"
#include "frame/loading/LoadingController.h"
#include "platform/core/Find.h"
#include "platform/ui/CanvasGroup.h"

namespace Testing {
namespace {

using Engine::SceneManager;
using Engine::TavrelKit;
using Engine::TavrelKitStandIn;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FrameLaunch : public LaunchWorld {};

TEST_F(FrameLaunch, InitMakesTheServicesWithTheLoadingScreenKeptAndTouchesOff) {
    // Stored before Init, which makes the progress controller that reads it.
    StoreCompletedLevels(5);
    Game::Init();

    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    ASSERT_NE(Game::GameConfig, nullptr);
    ASSERT_NE(Game::ProgressController, nullptr);
    EXPECT_EQ(Game::ProgressController->CurrentLevelIndex(), 5) << "the stored count is read at once";
    ASSERT_NE(Game::LoadingController, nullptr);
    // In the persistent scene the loading screen outlives the scene changes it covers.
    EXPECT_TRUE(Game::LoadingController->GetObject().GetScene() == &SceneManager::PersistentScene());
    const auto* group = Game::LoadingController->GetComponent<Engine::CanvasGroup>();
    EXPECT_FALSE(group->BlocksRaycasts);
    EXPECT_FALSE(group->Interactable);
    EXPECT_FALSE(Game::LoadingController->IsShowed());
    ASSERT_NE(Game::LevelsController, nullptr);
    ASSERT_EQ(Game::LevelsController->LevelsSequence().size(), 3u);
    EXPECT_EQ(Game::LevelsController->LevelsSequence()[2]->Name(), "C");
    EXPECT_EQ(Game::LevelsController->Current(), nullptr);
    EXPECT_NE(Game::AnalyticsController, nullptr);
    EXPECT_NE(Game::TeamController, nullptr);
    EXPECT_NE(Game::AdsController, nullptr);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(FrameLaunch, LaunchesIntoTheLevelTheStoredProgressSelects) {
    struct Case {
        int completed;
        const char* scene;
    };
    // The choice wraps round the three levels: 3 % 3 is 0, so SceneA again, and 4 % 3 is 1, so
    // SceneB. In C++ -2 % 3 is -2, which is no index; a negative count must give the first level.
    for (const Case& c : {Case{0, "SceneA"}, Case{3, "SceneA"}, Case{4, "SceneB"}, Case{-2, "SceneA"}}) {
        SCOPED_TRACE(c.completed);
        // Each case is a start of its own, so the engine is reset before the new count is stored.
        Testing::ResetEngine();
        StoreCompletedLevels(c.completed);
        Launch();
        ASSERT_TRUE(StepUntilScene(c.scene));
        EXPECT_EQ(Game::LevelsController->Current()->SceneName(), c.scene);
        // The scene is already active while the screen is still hiding, so the end of the hiding
        // has to be waited for separately.
        ASSERT_TRUE(StepUntil([] { return !ScreenVisible(); }));
        EXPECT_FALSE(Game::LoadingController->IsShowed());
        EXPECT_EQ(Game::ProgressController->CurrentLevelIndex(), c.completed) << "loading counts nothing";
    }
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(FrameLaunch, WaitsForTheSdkThenShowsTheScreenAndLoadsWithoutAdsOrRatePrompt) {
    TavrelKitStandIn::SetStartDelay(0.5f);
    Launch();
    // At 60 frames a second this is about 0.33 s, still short of the 0.5 s start delay.
    Step(20);
    EXPECT_FALSE(Game::LoadingController->IsShowed()) << "nothing before the SDK has started";
    ASSERT_TRUE(StepUntil([] { return TavrelKit::isInitialized(); }));
    const double started = Engine::Time::RealTimeExact();
    ASSERT_TRUE(StepUntil([] { return Game::LoadingController->IsShowed(); }));
    // The screen is due 0.1 s after the SDK starts. Both moments are noticed at frame boundaries,
    // hence a tolerance of two frames.
    EXPECT_NEAR(Engine::Time::RealTimeExact() - started, 0.1, 2 * FRAME);
    ASSERT_TRUE(StepUntilScene("SceneA"));
    EXPECT_THAT(CallsStartingWith("isInterstitialAvailable"), ::testing::IsEmpty());
    EXPECT_THAT(CallsStartingWith("showRateAppPopup"), ::testing::IsEmpty());
    EXPECT_THAT(CallsStartingWith("init"), ElementsAre("init testkey"));
}

TEST_F(FrameLaunch, AnSdkStartedAlreadyAppliesTheRemoteOrderInTheFirstFrame) {
    TavrelKitStandIn::SetStartDelay(0);
    // The value of "levels" is itself JSON text inside a string, which is why its quotes are
    // escaped twice over.
    TavrelKitStandIn::SetRemoteSettings(R"({"levels": "{\"LevelsSequence\": [\"C\", \"A\"]}"})");
    // The steps of Launch are spelled out here because a frame has to pass between starting the
    // SDK and loading the scene.
    Game::Init();
    MainProject::TavrelKitApp::init();
    Step();
    ASSERT_TRUE(TavrelKit::isInitialized());
    SceneManager::LoadScene("Init");
    Step();  // the controller starts in this frame and finds the SDK started
    // The remote list replaces the configured one instead of adding to it: two levels remain of
    // three. With no progress stored the first is chosen, and that is now C.
    ASSERT_EQ(Game::LevelsController->LevelsSequence().size(), 2u);
    EXPECT_EQ(Game::LevelsController->LevelsSequence()[0]->Name(), "C");
    const double applied = Engine::Time::RealTimeExact();
    ASSERT_TRUE(StepUntil([] { return Game::LoadingController->IsShowed(); }));
    EXPECT_NEAR(Engine::Time::RealTimeExact() - applied, 0.1, 2 * FRAME);
    EXPECT_TRUE(StepUntilScene("SceneC"));
}

TEST_F(FrameLaunch, StaysInTheFirstSceneWhileTheSdkNeverStarts) {
    // Far longer than the 300 frames, about 5 s, that are stepped; there is no time limit after
    // which the game goes on without the SDK.
    TavrelKitStandIn::SetStartDelay(1e6f);
    Launch();
    Step(300);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Init");
    EXPECT_EQ(Game::LevelsController->Current(), nullptr);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(FrameLaunch, TheCommandLineLevelReplacesTheStoredChoice) {
    // One completed level would select SceneB, so reaching SceneC shows that the command line won.
    StoreCompletedLevels(1);
    Engine::RunOptions options;
    options.Level = "C";
    Engine::RunOptions::SetCurrent(options);
    Launch();
    ASSERT_TRUE(StepUntilScene("SceneC"));
    EXPECT_THAT(CallsStartingWith("trackLevelStarted"), ::testing::IsEmpty()) << "not the selected level";

    Testing::ResetEngine();
    Engine::Log::ClearCapture();
    options.Level = "Nowhere";
    Engine::RunOptions::SetCurrent(options);
    Launch();
    // The count stored at the top survives the engine reset, so the fallback is the second level.
    ASSERT_TRUE(StepUntilScene("SceneB"));
    EXPECT_THAT(
        Errors(),
        ElementsAre("InitSceneController: there is no level named Nowhere; the stored progress chooses"));
}

TEST_F(FrameLaunch, CompletingAndLoadingNextCountsReportsAndMovesOn) {
    Launch();
    ASSERT_TRUE(StepUntilScene("SceneA"));
    Step(30);
    Game::LevelsController->CompleteCurrent();
    EXPECT_EQ(Engine::SettingsStore::GetInt("PP_CLDNX", -1), 1);
    // Reading the file again drops the values in memory, so the second check sees what was really
    // saved.
    Engine::SettingsStore::Reload();
    EXPECT_EQ(Engine::SettingsStore::GetInt("PP_CLDNX", -1), 1) << "stored on disk at once";
    // The index is 1 at this point, so the first argument is false.
    Game::LevelsController->LoadNext(Game::ProgressController->CurrentLevelIndex() > 1, true);
    ASSERT_TRUE(StepUntilScene("SceneB"));

    // The prefix gathers all the tracking calls, so the list also proves their order and that
    // there were no others.
    EXPECT_THAT(CallsStartingWith("track"),
                ElementsAre("trackLevelStarted SceneA 1", "trackLevelCompleted SceneA 1 0",
                            "trackLevelStarted SceneB 2"));
    EXPECT_THAT(CallsStartingWith("showInterstitial"),
                ElementsAre("showInterstitial ad_interstitial_level_completed"));
    const std::vector<std::string> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[1], HasSubstr(R"("event":"level_completed","level":"SceneA","number":1)"));
    EXPECT_THAT(lines[2], HasSubstr(R"("event":"level_started","level":"SceneB","number":2)"));
}

TEST_F(FrameLaunch, TheSdkStartsWithTheConfiguredKeyOrNone) {
    MainProject::TavrelKitApp::init();
    EXPECT_EQ(TavrelKitStandIn::AppKey(), "testkey");

    Testing::ResetEngine();
    // With the file gone there is no key, which must be logged but must not stop the start.
    std::filesystem::remove(content.Root() / "sdk" / "app.json");
    MainProject::TavrelKitApp::init();
    EXPECT_THAT(CallsStartingWith("init"), ElementsAre("init ")) << "the SDK still starts";
    EXPECT_THAT(Errors(), ElementsAre("TavrelKitApp: sdk/app.json gives no appKey"));
}

TEST_F(FrameLaunch, TheRagdollLayerIsLookedUpByName) {
    content.Write("resources/PhysicsLayers",
                  R"({"type": "PhysicsLayers", "Names": ["Default", "", "Ragdoll"]})");
    // The result is the position in the list. The blank name still takes up a place, so Ragdoll is
    // 2.
    EXPECT_EQ(Game::Layer_Ragdoll, 2);

    // The reset comes before the second list is written, so the lookup starts afresh; a name that
    // isn't in it gives -1.
    Testing::ResetEngine();
    content.Write("resources/PhysicsLayers", R"({"type": "PhysicsLayers", "Names": ["Default", "Water"]})");
    EXPECT_EQ(Game::Layer_Ragdoll, -1);
}

}  // namespace
}  // namespace Testing
