#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

#include "frame/ads/AdsController.h"
#include "frame/ads/NoAdsWindow.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/TavrelKit.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::TavrelKitStandIn;
using Shared::AdsController;
using Shared::AdsShowResult;
using Shared::InterstitialType;
using Shared::RewardedType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FrameAds : public TestWorld {
protected:
    AdsController ads;
};

TEST_F(FrameAds, PlacementsByKindAndTheDefaultForAnUnknownOne) {
    struct Case {
        InterstitialType type;
        const char* placement;
    };
    // The casts produce values without a named enumerator: 7 falls back to the default placement
    // and leaves one error line that carries the number.
    for (const Case& c : {Case{InterstitialType::Default, "ad_interstitial"},
                          Case{InterstitialType::LevelCompleted, "ad_interstitial_level_completed"},
                          Case{InterstitialType::InGame, "ad_interstitial_ingame"},
                          Case{static_cast<InterstitialType>(7), "ad_interstitial"}}) {
        EXPECT_EQ(AdsController::GetAdString(c.type), c.placement);
    }
    EXPECT_EQ(AdsController::GetAdString(RewardedType::Default), "ad_rewarded");
    EXPECT_EQ(AdsController::GetAdString(static_cast<RewardedType>(3)), "ad_rewarded");
    EXPECT_THAT(Errors(), ElementsAre("Can't find InterstitialType 7 return default",
                                      "Can't find InterstitialType 3 return default"));
}

TEST_F(FrameAds, AnInterstitialNotesTheRealTimeOfItsShow) {
    // With scaled time stopped, only the real clock can move, so a show time of 0.5 after 30 steps
    // (30 frames at 60 per second) proves which clock is noted.
    Engine::Time::SetTimeScale(0);
    Step(30);
    ads.ShowInterstitial(InterstitialType::InGame);
    EXPECT_FLOAT_EQ(ads.LastShowTime, 0.5f);
    EXPECT_EQ(ads.LastShowRewardedTime, 0.0f);
    EXPECT_THAT(TavrelKitStandIn::Calls(), ElementsAre("showInterstitial ad_interstitial_ingame"));
    // The checks above are EXPECTs, which do not leave the test, so the scale is put back even
    // when one of them fails.
    Engine::Time::SetTimeScale(1);
}

TEST_F(FrameAds, ARewardedVideoAnswersWhenItClosesThroughTheGuardedRaise) {
    TavrelKitStandIn::SetRewardedFinishes(true);
    std::vector<bool> results;
    // The callback fills a local vector by reference, so the step that delivers the answer has to
    // run inside this test.
    ads.ShowRewardedVideo(
        RewardedType::Default, [&](AdsShowResult result) { results.push_back(result.Finished); }, true);
    EXPECT_THAT(results, IsEmpty()) << "the SDK answers later";
    Step();
    EXPECT_THAT(results, ElementsAre(true));
    EXPECT_GT(ads.LastShowTime, 0.0f) << "both times move on again when it closes";
    EXPECT_FLOAT_EQ(ads.LastShowTime, Engine::Time::RealTime());
    EXPECT_FLOAT_EQ(ads.LastShowRewardedTime, Engine::Time::RealTime());
    EXPECT_THAT(TavrelKitStandIn::Calls(),
                ElementsAre("isRewardedAvailable ad_rewarded", "showRewarded ad_rewarded"));

    // The check flag is false here, so the video is requested directly. The exception thrown by
    // the callback must end up as a log line and not escape from Step.
    ads.ShowRewardedVideo(
        RewardedType::Default, [](AdsShowResult) { throw std::runtime_error("reward failed"); }, false);
    Step();
    EXPECT_THAT(Errors(), ElementsAre("SafeInfoke Exception: reward failed"));
}

TEST_F(FrameAds, NoVideoAvailableAnswersAtOnceWhenAskedToCheck) {
    TavrelKitStandIn::SetRewardedAvailable(false);
    std::vector<bool> results;
    // The answer arrives before the call returns, with Finished false. Nothing is shown, so the
    // show time stays at 0 and no showRewarded call is recorded.
    ads.ShowRewardedVideo(
        RewardedType::Default, [&](AdsShowResult result) { results.push_back(result.Finished); }, true);
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_EQ(ads.LastShowTime, 0.0f);
    EXPECT_THAT(TavrelKitStandIn::Calls(), ElementsAre("isRewardedAvailable ad_rewarded"));

    ads.ShowRewardedVideo(RewardedType::Default, nullptr, false);
    // The call list accumulates within the test: the first entry is from the checked request
    // above, and this request adds only showRewarded.
    EXPECT_THAT(TavrelKitStandIn::Calls(),
                ElementsAre("isRewardedAvailable ad_rewarded", "showRewarded ad_rewarded"))
        << "without the check the video is asked for anyway";
}

// Stands in for the level's HUD root, which hands itself to the no-ads window when it initializes.
class NoAdsHud : public Engine::Component {
public:
    static inline int shown = 0;
    static void Show(Engine::Component&) { ++shown; }
};

TEST_F(FrameAds, AMissingVideoAsksTheHudForItsNoAdsWindowOnlyWhileThatHudLives) {
    TavrelKitStandIn::SetRewardedAvailable(false);
    // The counter is static because Show is a plain function without a test object, so it is reset
    // here for a repeated run in the same process.
    NoAdsHud::shown = 0;
    ads.ShowRewardedVideo(RewardedType::Default, nullptr, true);
    EXPECT_EQ(NoAdsHud::shown, 0) << "no HUD yet";

    Engine::SceneObject& hud = Make("UiInGame");
    Shared::NoAdsWindow::SetHud(hud.AddComponent<NoAdsHud>(), &NoAdsHud::Show);
    ads.ShowRewardedVideo(RewardedType::Default, nullptr, true);
    EXPECT_EQ(NoAdsHud::shown, 1);

    Engine::SceneObject::Destroy(hud);
    Step();
    ads.ShowRewardedVideo(RewardedType::Default, nullptr, true);
    EXPECT_EQ(NoAdsHud::shown, 1) << "a destroyed HUD is never asked";
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace Testing
