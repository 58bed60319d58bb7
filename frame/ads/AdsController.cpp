/*
 * Translates advertisement kinds into placement names, passes availability and show requests to
 * the publisher SDK, and keeps the times of the last shows. A rewarded video answers later,
 * through a lambda given to the SDK that renews the times and raises the result; a refused one is
 * answered on the spot.
 */
#include "frame/ads/AdsController.h"

#include <string>
#include <utility>

#include "frame/ads/NoAdsWindow.h"
#include "frame/launch/TavrelKitApp.h"
#include "frame/values/ActionExtensions.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/TavrelKit.h"

namespace Shared {
namespace {

void ReportUnknown(int value) {
    Engine::Log::Error("Can't find InterstitialType " + std::to_string(value) + " return default");
}

// The result goes out like the game's other guarded events, so a failing callback cannot break the SDK's.
void RaiseResult(const std::function<void(AdsShowResult)>& callback, AdsShowResult result) {
    if (!callback) {
        return;
    }
    // The event lives for this one call, and its own address serves as the subscriber's identity.
    Engine::Event<AdsShowResult> closed;
    closed.Subscribe(&closed, callback);
    ActionExtensions::SafeInvoke(closed, result);
}

}  // namespace

std::string AdsController::GetAdString(InterstitialType type) {
    using MainProject::TavrelKitApp;
    switch (type) {
        case InterstitialType::Default:
            return TavrelKitApp::AD_INTERSTITIAL;
        case InterstitialType::LevelCompleted:
            return TavrelKitApp::AD_INTERSTITIAL_LEVEL_COMPLETED;
        case InterstitialType::InGame:
            return TavrelKitApp::AD_INTERSTITIAL_INGAME;
    }
    // Reached only by a value that none of the cases handles.
    ReportUnknown(static_cast<int>(type));
    return TavrelKitApp::AD_INTERSTITIAL;
}

std::string AdsController::GetAdString(RewardedType type) {
    // There is a single rewarded placement, so an unknown kind changes only the log.
    if (type != RewardedType::Default) {
        ReportUnknown(static_cast<int>(type));
    }
    return MainProject::TavrelKitApp::AD_REWARDED;
}

bool AdsController::IsInterstitialAvailable(InterstitialType type) const {
    return Engine::TavrelKit::isInterstitialAvailable(GetAdString(type), false);
}

bool AdsController::IsRewardedAvailable(RewardedType type) const {
    return Engine::TavrelKit::isRewardedAvailable(GetAdString(type));
}

void AdsController::ShowInterstitial(InterstitialType type) {
    // Stamped at the request, without waiting for word from the SDK.
    LastShowTime = Engine::Time::RealTime();
    Engine::TavrelKit::showInterstitial(GetAdString(type), nullptr, false);
}

void AdsController::ShowRewardedVideo(RewardedType type, std::function<void(AdsShowResult)> callback,
                                      bool checkAndShowErrorWindow) {
    const std::string placement = GetAdString(type);
    // When the flag is false the request goes to the SDK without this check. In this branch the
    // show times stay as they were, and the callback runs before the window opens.
    if (checkAndShowErrorWindow && !Engine::TavrelKit::isRewardedAvailable(placement)) {
        if (callback) {
            callback(AdsShowResult{false});
        }
        NoAdsWindow::Show();
        return;
    }
    LastShowTime = LastShowRewardedTime = Engine::Time::RealTime();
    Engine::TavrelKit::showRewarded(
        placement, [this, callback = std::move(callback)](Engine::TavrelKitRewardedResult result) {
            // Stamped again so that time is counted from the end of the video: one requested at
            // 100 s whose result comes at 130 s leaves both times at 130.
            LastShowTime = LastShowRewardedTime = Engine::Time::RealTime();
            RaiseResult(callback, AdsShowResult{result.finished});
        });
}

}  // namespace Shared
