#pragma once

namespace Shared {

/// Where an interstitial is shown; each kind has its own publisher placement.
enum class InterstitialType {
    Default = 0,
    LevelCompleted = 100,  ///< before a level load
    InGame = 200,
};

}  // namespace Shared
