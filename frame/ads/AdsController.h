#pragma once

#include <functional>
#include <string>

#include "frame/ads/AdsShowResult.h"
#include "frame/ads/InterstitialType.h"
#include "frame/ads/RewardedType.h"

namespace Shared {

/// The game's advertisements: placement names by kind, interstitials and rewarded videos, and when
/// the last one was shown.
class AdsController {
public:
    float LastShowTime = 0;          ///< real seconds since launch of the last advertisement; 0 before any
    float LastShowRewardedTime = 0;  ///< real seconds since launch of the last rewarded video; 0 before any

    /// The placement of the kind; an unknown kind is reported and gets the default placement.
    static std::string GetAdString(InterstitialType type);
    static std::string GetAdString(RewardedType type);

    bool IsInterstitialAvailable(InterstitialType type) const;
    bool IsRewardedAvailable(RewardedType type) const;
    void ShowInterstitial(InterstitialType type);
    /// With `checkAndShowErrorWindow`, a video that is not available answers `Finished` false at once
    /// and the level's HUD shows its no-advertisement window.
    void ShowRewardedVideo(RewardedType type, std::function<void(AdsShowResult)> callback,
                           bool checkAndShowErrorWindow);
};

}  // namespace Shared
