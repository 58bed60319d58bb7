#pragma once

namespace Shared::LoadingPart {

/// Whether a level load may show an interstitial first. A load given no options allows it.
struct LoadingAdsOptions {
    bool WithAds = false;  ///< true: an available interstitial is shown before the load

    static const LoadingAdsOptions NoAds;
};

inline const LoadingAdsOptions LoadingAdsOptions::NoAds{false};

}  // namespace Shared::LoadingPart
