/*
 * These tests drive the level controller through the global game object and watch which level it
 * picks, what it reports and which scene ends up active. The authored sequence is A, B, C, and
 * both the stored completion count and the remote text act on it. Some tests go through the full
 * launch first, while others only initialise the game and load a scene directly, which puts them
 * in a chosen starting scene without the loading screen. Outcomes are read from the active scene,
 * the captured error lines and the recorded SDK calls.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "frame/Game.h"
#include "frame/launch/LaunchWorld.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsController.h"
#include "frame/levels/ProgressController.h"
#include "frame/loading/LoadingController.h"

namespace Testing {
namespace {

using Engine::SceneManager;
using Engine::TavrelKitStandIn;
using MainProject::LevelInfo;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class FrameLevels : public LaunchWorld {
protected:
    // Turns the sequence of level pointers into names, so that a test can compare order and
    // repeats with a plain list.
    std::vector<std::string> SequenceNames() const {
        std::vector<std::string> names;
        for (const LevelInfo* level : Game::LevelsController->LevelsSequence()) {
            names.push_back(level->Name());
        }
        return names;
    }

    /// Launches into the level the progress selects and waits until its screen has gone.
    void PlayFirstLevel() {
        // All three conditions must hold at once: a current level, a hidden screen and a scene
        // other than the first one. A fatal assertion inside a helper leaves only the helper, so
        // the calling test would go on after a failed wait.
        Launch();
        ASSERT_TRUE(StepUntil([] {
            return Game::LevelsController->Current() != nullptr && !ScreenVisible() &&
                   SceneManager::ActiveSceneName() != "Init";
        }));
    }
};

TEST_F(FrameLevels, TheStoredCountSelectsModuloTheSequence) {
    struct Case {
        int completed;
        const char* level;
    };
    Game::Init();
    // The count wraps over three levels: 7 leaves remainder 1 and gives B, while 9 leaves 0 and
    // gives A. A signed remainder of -1 by 3 would be -1 in C++, so the last row pins the first
    // level for a negative count.
    for (const Case& c : {Case{0, "A"}, Case{1, "B"}, Case{7, "B"}, Case{9, "A"}, Case{-1, "A"}}) {
        Game::ProgressController->SetCurrentLevelIndex(c.completed);
        EXPECT_EQ(Game::LevelsController->GetDesiredLevelInfo()->Name(), c.level) << c.completed;
    }
}

TEST_F(FrameLevels, TheRemoteOrderReplacesTheAuthoredOneOnlyWhenUsable) {
    struct Case {
        const char* name;
        std::string levels;  // the remote `levels` text
        std::vector<std::string> sequence;
        // The complete error log expected for the case, in order, so an extra line fails the test
        // as well.
        std::vector<std::string> errors;
    };
    // The remote list wins as soon as it holds one known name; unknown names are dropped with one
    // error line each. With nothing usable the authored A, B, C stays. In the last row "C" is a
    // known name, yet the deep nesting refuses the whole text, so not even that entry is taken.
    const std::vector<Case> cases = {
        {"reordered", R"({"LevelsSequence": ["C", "A"]})", {"C", "A"}, {}},
        {"unknown names skipped, repeats kept",
         R"({"LevelsSequence": ["B", "X", "B"]})",
         {"B", "B"},
         {"Parse levels info, unknown: X"}},
        {"names are exact", R"({"LevelsSequence": ["a", "C"]})", {"C"}, {"Parse levels info, unknown: a"}},
        {"empty text", "", {"A", "B", "C"}, {}},
        {"empty list", R"({"LevelsSequence": []})", {"A", "B", "C"}, {}},
        {"no list", R"({"Other": 1})", {"A", "B", "C"}, {}},
        {"not JSON",
         "{LevelsSequence",
         {"A", "B", "C"},
         {"Parse levels info, invalid JSON: {LevelsSequence"}},
        {"no known name",
         R"({"LevelsSequence": ["X", "Y"]})",
         {"A", "B", "C"},
         {"Parse levels info, unknown: X", "Parse levels info, unknown: Y"}},
        {"an entry nested too deep",
         R"({"LevelsSequence": ["C", )" + std::string(100'000, '[') + std::string(100'000, ']') + "]}",
         {"A", "B", "C"},
         {"Parse levels info, refused: nested deeper than 256 levels"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new engine and an empty log, because the game state is global
        // and errors of the previous row would otherwise be counted here.
        Testing::ResetEngine();
        Engine::Log::ClearCapture();
        // The case text is stored as a JSON string inside the settings object, and dump() escapes
        // it. Even the malformed text therefore arrives intact as the value of "levels" and does
        // not break the settings around it.
        TavrelKitStandIn::SetRemoteSettings(Engine::Json{{"levels", c.levels}}.dump());
        Game::Init();
        Game::OnTavrelKitInitialized();
        EXPECT_THAT(SequenceNames(), ElementsAreArray(c.sequence));
        EXPECT_THAT(Errors(), ElementsAreArray(c.errors));
    }
}

TEST_F(FrameLevels, CompletionReportsTheOldCountThenCountsOnceOutsideTheFirstScene) {
    PlayFirstLevel();
    std::vector<int> seen;
    const LevelInfo* reported = nullptr;
    // The handler reads the stored count while the event runs. Seeing 0 and then 1 over two
    // completions shows that the event comes before the increment.
    Game::LevelsController->OnBeforeCompleteLevel.Subscribe(&seen, [&](const LevelInfo* level) {
        reported = level;
        seen.push_back(Game::ProgressController->CurrentLevelIndex());
    });
    Game::LevelsController->CompleteCurrent();
    Game::LevelsController->CompleteCurrent();
    EXPECT_THAT(seen, ElementsAre(0, 1));
    // Completing does not move on to another level, so the reported level is still the current
    // one.
    EXPECT_EQ(reported, Game::LevelsController->Current());
    EXPECT_EQ(Game::ProgressController->CurrentLevelIndex(), 2) << "no guard of its own";

    // With the first scene active, the third completion adds a third entry to the list but leaves
    // the count at 2.
    SceneManager::LoadScene("Init");
    Game::LevelsController->CompleteCurrent();
    EXPECT_EQ(Game::ProgressController->CurrentLevelIndex(), 2) << "the first scene counts nothing";
    EXPECT_EQ(seen.size(), 3u) << "but still reports";
}

TEST_F(FrameLevels, TheRatePromptIsOfferedOnceOverTheGamesLife) {
    PlayFirstLevel();
    // The first load has to finish before the second request is made, so the two requests do not
    // overlap.
    Game::LevelsController->LoadNext(true, false);
    ASSERT_TRUE(StepUntil([] { return !ScreenVisible(); }));
    Game::LevelsController->LoadNext(true, false);
    ASSERT_TRUE(StepUntil([] { return !ScreenVisible(); }));
    // Both loads asked for the prompt, but one recorded call is expected.
    EXPECT_THAT(CallsStartingWith("showRateAppPopup"), ElementsAre("showRateAppPopup"));
}

TEST_F(FrameLevels, AdvertisementsOnlyWhenAskedAndNotFromTheFirstScene) {
    struct Case {
        const char* name;
        bool fromLevel;
        bool withAds;
        size_t interstitials;
    };
    for (const Case& c : {Case{"level, ads", true, true, 1}, Case{"level, no ads", true, false, 0},
                          Case{"first scene, ads", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        Testing::ResetEngine();
        Game::Init();
        if (c.fromLevel) {
            // The scene is loaded directly, past the level controller. Starting from SceneB also
            // makes the later arrival in SceneA a real scene change.
            SceneManager::LoadScene("SceneB");
        } else {
            SceneManager::LoadScene("Init");
        }
        Game::LevelsController->LoadNext(false, c.withAds);
        ASSERT_TRUE(StepUntilScene("SceneA"));
        EXPECT_EQ(CallsStartingWith("showInterstitial").size(), c.interstitials);
    }
}

TEST_F(FrameLevels, WithNoLevelAtAllTheGameStaysInTheFirstScene) {
    // The empty game has to be written before the launch that reads it.
    WriteGame({});
    Launch();
    // Gives the game 120 frames in which it could wrongly leave the first scene.
    Step(120);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Init");
    EXPECT_THAT(Errors(),
                ElementsAre("LevelsController: the level sequence is empty, there is no level to load"));
}

TEST_F(FrameLevels, TheRelaysMakeTheLevelCurrentAndSurviveAFailingHandler) {
    Game::Init();
    SceneManager::LoadScene("SceneA");
    const LevelInfo* levelC = Engine::AssetDatabase::Load<LevelInfo>("levels/C");
    std::vector<std::string> log;
    Game::LevelsController->OnBeforeSceneLoad.Subscribe(&log, [&](const LevelInfo* level) {
        // The entry is written before the throw, so it proves both that the handler ran and that C
        // was already current at that moment.
        log.push_back("before " + level->Name() + " current " + Game::LevelsController->Current()->Name());
        throw std::runtime_error("handler broke");
    });
    Game::LevelsController->OnSceneLoaded.Subscribe(&log, [&](const LevelInfo* level) {
        log.push_back("loaded " + level->Name() + " in " + SceneManager::ActiveSceneName());
    });
    // The load must reach SceneC and raise the second event although the first handler throws; the
    // exception shows up only as an error line.
    Game::LevelsController->LoadCustom(levelC, false);
    ASSERT_TRUE(StepUntil([] { return !ScreenVisible(); }));
    EXPECT_THAT(log, ElementsAre("before C current C", "loaded C in SceneC"));
    EXPECT_THAT(Errors(), ElementsAre("SafeInfoke Exception: handler broke"));
}

TEST_F(FrameLevels, ALevelOutsideTheSequenceHasNoIdButTheStoredCount) {
    // A count of 4 differs from every position in the sequence (0 to 2), so a returned 4 can only
    // be the fallback.
    StoreCompletedLevels(4);
    content.Write("levels/Extra", R"({"type": "LevelInfo", "sceneName": "SceneA"})");
    Game::Init();
    EXPECT_EQ(Game::LevelsController->GetLevelId(Engine::AssetDatabase::Load<LevelInfo>("levels/C")), 2);
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(Game::LevelsController->GetLevelId(Engine::AssetDatabase::Load<LevelInfo>("levels/Extra")), 4);
    // A null level takes the same fallback, and its error line has an empty name, hence the two
    // spaces in the expected text.
    EXPECT_EQ(Game::LevelsController->GetLevelId(nullptr), 4);
    EXPECT_THAT(Errors(), ElementsAre("Can't find LevelId for: Extra return PlayerData.CurrentLevelIndex ",
                                      "Can't find LevelId for:  return PlayerData.CurrentLevelIndex "));
}

TEST_F(FrameLevels, RestartReloadsTheActiveSceneWithoutEventsOrBanner) {
    PlayFirstLevel();
    // A restart ends in a scene of the same name, so only a changed scene id proves that it was
    // loaded again.
    const int before = SceneManager::ActiveScene().Id();
    int events = 0;
    Game::LevelsController->OnBeforeSceneLoad.Subscribe(&events, [&](const LevelInfo*) { ++events; });
    Game::LevelsController->OnSceneLoaded.Subscribe(&events, [&](const LevelInfo*) { ++events; });
    // The launch may already have asked for a banner, so the test compares with this starting
    // number instead of zero.
    const size_t banners = CallsStartingWith("showBanner").size();
    Game::LevelsController->RestartLevel();
    ASSERT_TRUE(StepUntil([&] { return SceneManager::ActiveScene().Id() != before && !ScreenVisible(); }));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneA");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(CallsStartingWith("showBanner").size(), banners);
    EXPECT_FALSE(Game::LoadingController->IsShowed());
}

}  // namespace
}  // namespace Testing
