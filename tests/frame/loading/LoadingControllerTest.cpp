/*
 * These tests run the loading screen frame by frame and check the order and timing of a load: show
 * animation, optional interstitial, before-load event, scene change, loaded event, hide. The
 * fixture subscribes to the screen's two events and writes each into a log with a matching list of
 * real times, and the stepping helper adds the end of the show animation. Delays are then
 * differences between two entries. Tests that need other starting conditions rebuild the engine
 * and repeat the preparation.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/launch/LaunchWorld.h"
#include "frame/levels/LevelInfo.h"
#include "frame/loading/LoadingController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Find.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Text.h"

namespace Testing {
namespace {

using Engine::SceneManager;
using Engine::TavrelKitStandIn;
using MainProject::LevelInfo;
using Shared::LoadingPart::LoadingAdsOptions;
using Shared::LoadingPart::LoadingController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Records what the loading screen does, with the real time of each step.
class FrameLoading : public LaunchWorld {
protected:
    void SetUp() override {
        LaunchWorld::SetUp();
        Prepare();
    }

    /// A fresh engine, game and log, in the level "SceneA".
    void Restart(bool startSdk = true) {
        // The reset comes first and Prepare last, since Prepare fetches the screen and level
        // pointers again and renews the subscriptions. Both lists are cleared together to keep
        // their indexes matched.
        Testing::ResetEngine();
        log.clear();
        times.clear();
        Prepare(startSdk);
    }

    // The start delay is set before the SDK is initialised, and the game exists before its screen
    // is fetched. SceneA is loaded before the subscriptions are made, so this first load leaves no
    // entries in the log.
    void Prepare(bool startSdk = true) {
        TavrelKitStandIn::SetStartDelay(0);
        Game::Init();
        if (startSdk) {
            MainProject::TavrelKitApp::init();
        }
        screen = Game::LoadingController;
        SceneManager::LoadScene("SceneA");
        levelB = Engine::AssetDatabase::Load<LevelInfo>("levels/B");
        screen->OnBeforeSceleLoad.Subscribe(
            this, [this](const LevelInfo* level) { Note("before " + level->Name()); });
        screen->OnSceneLoaded.Subscribe(
            this, [this](const LevelInfo* level) { Note("loaded " + level->Name() + " " + Percent()); });
    }

    // The two lists grow together, so one index gives both a step and its time. Real time is used
    // because it keeps running when the time scale is 0.
    void Note(const std::string& what) {
        log.push_back(what);
        times.push_back(Engine::Time::RealTimeExact());
    }

    std::string Percent() const { return screen->GetComponentInChildren<Engine::Text>(true)->GetText(); }

    // Returns the time of the first match. A missing entry marks the test as failed but does not
    // stop it, and the -1 only lets the caller's arithmetic go on.
    double TimeOf(const std::string& what) const {
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i] == what) {
                return times[i];
            }
        }
        ADD_FAILURE() << "never happened: " << what;
        return -1;
    }

    /// Steps frame by frame until the screen is hidden again, noting when the show animation ended.
    void RunLoad() {
        bool wasShown = false;
        // Both conditions are needed: the shown flag drops when hiding begins, while the screen
        // remains visible until the hide animation ends. The limit of 600 frames stops a load that
        // never finishes.
        for (int i = 0; i < 600 && (screen->IsShowed() || ScreenVisible()); ++i) {
            Step();
            const bool shown =
                screen->GetComponent<Engine::Animator>()->GetCurrentStateInfo(0).IsName("Show") &&
                screen->GetComponent<Engine::Animator>()->GetCurrentStateInfo(0).NormalizedTime >= 1;
            // The finished animation state can last for several frames, so only the change from
            // false to true is noted.
            if (shown && !wasShown) {
                Note("shown");
            }
            wasShown = shown;
        }
    }

    LoadingController* screen = nullptr;
    const LevelInfo* levelB = nullptr;
    std::vector<std::string> log;
    std::vector<double> times;
};

TEST_F(FrameLoading, WaitsLongerAfterAnInterstitialThenHidesAndAsksForTheBanner) {
    struct Case {
        const char* name;
        bool available;
        // An absent value is a case of its own and must behave like options that allow
        // advertisements.
        std::optional<LoadingAdsOptions> options;
        double wait;  // real seconds from the end of the show to the before-load event
        size_t interstitials;
    };
    // The longer wait of 1.1 seconds needs both permission and an available interstitial. The last
    // two rows take away one of these each, and the wait falls to 0.1 seconds with no call made.
    const std::vector<Case> cases = {
        {"allowed, available", true, LoadingAdsOptions{true}, 1.1, 1},
        {"no options allow it", true, std::nullopt, 1.1, 1},
        {"not allowed", true, LoadingAdsOptions::NoAds, 0.1, 0},
        {"none available", false, LoadingAdsOptions{true}, 0.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        TavrelKitStandIn::SetInterstitialAvailable(c.available);
        screen->LoadScene(levelB, c.options);
        // Checked before any step, so the screen has to be up when the call returns.
        EXPECT_TRUE(screen->IsShowed());
        EXPECT_TRUE(ScreenVisible());
        RunLoad();
        ASSERT_THAT(log, ElementsAre("shown", "before B", "loaded B 100%"));
        // Both times are noted at frame granularity, hence the tolerance of two frames around the
        // expected wait.
        EXPECT_NEAR(TimeOf("before B") - TimeOf("shown"), c.wait, 2 * FRAME);
        EXPECT_EQ(CallsStartingWith("showInterstitial").size(), c.interstitials);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneB");
        EXPECT_FALSE(ScreenVisible());
        EXPECT_FALSE(screen->GetComponent<Engine::CanvasGroup>()->BlocksRaycasts);
        EXPECT_THAT(CallsStartingWith("showBanner"), ElementsAre("showBanner"));
    }
}

TEST_F(FrameLoading, NoBannerWhileTheSdkHasNotStarted) {
    // The set-up has already started the SDK, so a fresh engine is needed to get the state before
    // the start.
    Restart(false);
    screen->LoadScene(levelB, LoadingAdsOptions::NoAds);
    RunLoad();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneB");
    EXPECT_THAT(CallsStartingWith("showBanner"), IsEmpty());
}

TEST_F(FrameLoading, AShownScreenLoadsAtOnceAndShowsTheLoadersProgress) {
    screen->ShowImmediatelly();
    EXPECT_EQ(Percent(), "0%");
    // No show animation runs here, so the delay is measured from the request itself.
    const double asked = Engine::Time::RealTimeExact();
    screen->LoadScene(levelB, LoadingAdsOptions::NoAds);
    std::vector<std::string> percents;
    for (int i = 0; i < 300 && (screen->IsShowed() || ScreenVisible()); ++i) {
        Step();
        // Keeps a reading only when it differs from the last one, which leaves the sequence of
        // distinct percentages on display.
        if (percents.empty() || percents.back() != Percent()) {
            percents.push_back(Percent());
        }
    }
    EXPECT_FALSE(ScreenVisible());
    EXPECT_NEAR(TimeOf("before B") - asked, 0.1, 2 * FRAME) << "no show animation";
    EXPECT_THAT(percents, ::testing::Contains("90%"));
    EXPECT_EQ(percents.back(), "100%");
    EXPECT_EQ(log.back(), "loaded B 100%");
}

TEST_F(FrameLoading, AStoppedClockStillLoads) {
    // With the time scale at 0, the show animation, the wait and the hide can finish only if they
    // run on real time.
    Engine::Time::SetTimeScale(0);
    screen->LoadScene(levelB, LoadingAdsOptions::NoAds);
    RunLoad();
    EXPECT_THAT(log, ElementsAre("shown", "before B", "loaded B 100%"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneB");
    EXPECT_FALSE(ScreenVisible());
    Engine::Time::SetTimeScale(1);
}

TEST_F(FrameLoading, ShowAndHideCallBackWhenTheirAnimationsEnd) {
    int shown = 0;
    int hidden = 0;
    screen->Show([&] { ++shown; });
    EXPECT_TRUE(screen->GetComponent<Engine::CanvasGroup>()->BlocksRaycasts);
    EXPECT_TRUE(screen->GetComponent<Engine::CanvasGroup>()->Interactable);
    // Stops two frames before the clip ends, and the next three frames pass its end by one. A clip
    // of 0.5 seconds, for example, would be checked after 28 and 31 frames.
    Step(static_cast<int>(CLIP_SECONDS * 60) - 2);
    EXPECT_EQ(shown, 0);
    Step(3);
    EXPECT_EQ(shown, 1);
    screen->Hide([&] { ++hidden; });
    EXPECT_FALSE(screen->IsShowed());
    EXPECT_FALSE(screen->GetComponent<Engine::CanvasGroup>()->BlocksRaycasts);
    EXPECT_TRUE(ScreenVisible()) << "visible until the hide animation ends";
    Step(static_cast<int>(CLIP_SECONDS * 60) + 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(ScreenVisible());
    // Finishing again runs the stored callback a second time. Whatever a callback captures by
    // reference must therefore outlive later calls, not just the first animation.
    screen->FinishShow();
    EXPECT_EQ(shown, 2) << "the callback stays stored";
}

TEST_F(FrameLoading, ASecondScreenInAScenePutsItselfAway) {
    // The scene brings its own loading screen next to the one the game already made.
    content.Write("scenes/WithScreen", R"({"type": "SceneFile", "objects": [
        {"name": "Stray", "components": [{"type": "LoadingController"}]}]})");
    SceneManager::LoadScene("WithScreen");
    Step();
    EXPECT_EQ(Engine::Find::ObjectsOfType<LoadingController>().size(), 1u);
    // The survivor must be the game's screen, otherwise the pointer held by the game would no
    // longer lead to the screen in use.
    EXPECT_EQ(Engine::Find::FirstObjectOfType<LoadingController>(), screen);
    EXPECT_THAT(Errors(), ElementsAre("Remove UILoadingController from scene! They create automaticaly."));
}

TEST_F(FrameLoading, NoLevelIsRefused) {
    screen->LoadScene(nullptr);
    // Leaves 60 frames for a late reaction, so a screen that appeared after a delay would be
    // caught too.
    Step(60);
    EXPECT_FALSE(screen->IsShowed());
    EXPECT_THAT(Errors(), ElementsAre("LoadingController: no level was given to load"));
}

}  // namespace
}  // namespace Testing
