/*
 * Exercises TavrelKit and WebPage against a temporary player folder: delayed start, remote
 * settings, event tracking, rewarded ads, the rate prompt, texts and opening addresses. Tests call
 * TavrelKit as the game would, and use TavrelKitStandIn to set the conditions and read back what
 * was recorded. Results that arrive later, such as the start and the close callback, appear only
 * after Step has moved the world on.
 */
#include <gmock/gmock.h>

#include "platform/sdk/TavrelKit.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/web/WebPage.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::TavrelKit;
using Engine::TavrelKitStandIn;

class TavrelKitTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // A folder named after the process, so that test processes running side by side do not
        // read each other's settings or analytics.
        folder = std::filesystem::temp_directory_path() / ("townhold-sdk-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Engine::PersistentData::SetPath(folder);
        Engine::WebPage::ResetForTests();
    }
    void TearDown() override {
        // The path is cleared before the folder is deleted, so persistent data no longer points at
        // a folder that is gone.
        Engine::PersistentData::SetPath({});
        std::filesystem::remove_all(folder);
        TestWorld::TearDown();
    }
    std::filesystem::path folder;
};

TEST_F(TavrelKitTest, TurnsInitialisedAtALaterFrameAfterItsDelay) {
    TavrelKitStandIn::SetStartDelay(0.1f);
    EXPECT_FALSE(TavrelKit::isInitialized());
    TavrelKit::init({"abcdefg"});
    EXPECT_FALSE(TavrelKit::isInitialized()) << "never in the frame it starts";
    // Five steps must fall short of the 0.1 s delay and seven must pass it. With steps of 1/60 s
    // that is 0.083 s and 0.117 s.
    Step(5);
    EXPECT_FALSE(TavrelKit::isInitialized());
    Step(2);
    EXPECT_TRUE(TavrelKit::isInitialized());
    EXPECT_EQ(TavrelKitStandIn::AppKey(), "abcdefg");
}

TEST_F(TavrelKitTest, RemoteSettingsFromThePlayerFolderWin) {
    EXPECT_EQ(TavrelKit::gameConfig().default_angry, 0);
    // The value of levels is itself JSON text inside a string, hence the escaped quotes; it must
    // come back unescaped but not parsed. The file appears after a first gameConfig call, so the
    // settings may not be cached from that call.
    Engine::Files::WriteText(folder / "remote-settings.json",
                             R"({"levels": "{\"LevelsSequence\": [\"Town2\"]}", "default_angry": 1})");
    const Engine::TavrelKitGameConfig config = TavrelKit::gameConfig();
    EXPECT_EQ(config.default_angry, 1);
    EXPECT_EQ(config.levels, R"({"LevelsSequence": ["Town2"]})");
    Engine::Files::WriteText(folder / "remote-settings.json", "not json");
    // Cleared so that the one error counted below comes from the broken file.
    Engine::Log::ClearCapture();
    EXPECT_EQ(TavrelKit::gameConfig().default_angry, 0) << "a broken file falls back to the shipped one";
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(TavrelKitTest, TracksEventsInOrderAndAppendsAnalyticsLines) {
    TavrelKit::trackLevelStarted("Town", 1);
    TavrelKit::trackLevelStageStarted("Intro", 1);
    TavrelKit::trackLevelCompleted("Town", 1, 0);
    TavrelKit::trackLevelStageCompleted("Intro", 1, 0);
    EXPECT_THAT(TavrelKitStandIn::Calls(),
                ::testing::ElementsAre("trackLevelStarted Town 1", "trackLevelStageStarted Intro 1",
                                       "trackLevelCompleted Town 1 0", "trackLevelStageCompleted Intro 1 0"));
    // One line per event: four calls give four newlines, so the last line is ended as well and the
    // next append starts cleanly.
    const auto log = Engine::Files::ReadText(folder / "analytics.jsonl");
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(std::count(log->begin(), log->end(), '\n'), 4);
    EXPECT_NE(log->find(R"("event":"level_completed")"), std::string::npos);
}

TEST_F(TavrelKitTest, RewardedCloseCallbackComesAtALaterFrame) {
    bool closed = false;
    bool finished = false;
    // The callback writes to locals by reference, so it has to run before the test returns; the
    // Step below sees to that.
    TavrelKit::showRewarded("ad_rewarded", [&](Engine::TavrelKitRewardedResult result) {
        closed = true;
        finished = result.finished;
    });
    EXPECT_FALSE(closed);
    Step();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(finished);
}

TEST_F(TavrelKitTest, RatePromptIsRememberedAndTextsFallBackToTheKey) {
    EXPECT_FALSE(TavrelKit::IsRateAppPopupShown());
    TavrelKit::showRateAppPopup();
    EXPECT_TRUE(TavrelKit::IsRateAppPopupShown());
    // An unknown key comes back as the text itself, so a missing translation stays visible on
    // screen.
    EXPECT_EQ(TavrelKit::getLocalizedString("NO_SUCH_KEY"), "NO_SUCH_KEY");
    TavrelKitStandIn::SetStrings({{"LOADING", "Loading"}});
    EXPECT_EQ(TavrelKit::getLocalizedString("LOADING"), "Loading");
}

TEST_F(TavrelKitTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    // Only http and https with something after the scheme are opened. A bare scheme, an address
    // with a space and an empty string are refused along with the other schemes.
    for (const Case c : {Case{"https://example.org/help", true}, Case{"http://example.org", true},
                         Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                         Case{"https://", false}, Case{"https://a b", false}, Case{"", false}}) {
        EXPECT_EQ(Engine::WebPage::Open(c.address), c.opened) << c.address;
    }
    // Counts the two accepted cases alone, since SetUp reset the page's record.
    EXPECT_EQ(Engine::WebPage::Opened().size(), 2u);
}

}  // namespace
}  // namespace Testing
