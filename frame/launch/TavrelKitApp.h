#pragma once

#include <string>

namespace MainProject {

/// The game's side of the publisher SDK: its start, and the placement names of the advertisements.
/// The application key is a publisher setting kept in `content/sdk/app.json` (`{"appKey": "..."}`),
/// not in the source.
class TavrelKitApp {
public:
    static constexpr const char* APP_SETTINGS_FILE = "sdk/app.json";  ///< below the content folder

    static constexpr const char* AD_INTERSTITIAL = "ad_interstitial";
    static constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED = "ad_interstitial_level_completed";
    static constexpr const char* AD_INTERSTITIAL_INGAME = "ad_interstitial_ingame";
    static constexpr const char* AD_REWARDED = "ad_rewarded";

    /// Launch hook: starts the SDK with the application key.
    static void init();

    /// The application key from the settings file; empty, with an error line, when it has none.
    static std::string ReadAppKey();
};

}  // namespace MainProject
