#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// What the game hands the publisher's SDK when it starts it.
struct TavrelKitConfig {
    std::string appKey;
};

/// The game's record inside the SDK's remote settings; the field names are the remote keys.
struct TavrelKitGameConfig {
    std::string levels;                     ///< JSON text with the array `LevelsSequence`; may be empty
    std::string show_ingame_interstitials;  ///< fetched, not used by the game; may be empty
    int default_angry = 0;                  ///< non-zero: relations with the player's team turn hostile
};

/// Result handed to a rewarded video's close callback.
struct TavrelKitRewardedResult {
    bool finished = false;
};

/// A local stand-in for the publisher's SDK: advertisements, analytics, remote settings, localized texts,
/// consent and the rate prompt. It sends nothing anywhere; level and stage events are appended as JSON
/// lines to "analytics.jsonl" in the player data folder, and remote settings come from
/// `content/sdk/remote-settings.json` (or the same file in the player data folder, which wins).
class TavrelKit {
public:
    static void init(const TavrelKitConfig& config);
    /// Turns true a short while after `init`, always.
    static bool isInitialized();
    static TavrelKitGameConfig gameConfig();
    /// A text for every key: the player's language, else English, else the key itself.
    static std::string getLocalizedString(const std::string& key);

    static bool isInterstitialAvailable(const std::string& placement, bool withCountdown);
    static bool isRewardedAvailable(const std::string& placement);
    static void showInterstitial(const std::string& placement, std::function<void()> onClosed,
                                 bool withCountdown);
    /// The close callback runs later, on the main thread, with whether the video was watched to its end.
    static void showRewarded(const std::string& placement,
                             std::function<void(TavrelKitRewardedResult)> onClosed);
    static void showBanner();
    static void trackRewardedOffer(const std::string& placement, const std::string& text);

    static void trackLevelStarted(const std::string& levelName, int levelNumber);
    static void trackLevelCompleted(const std::string& levelName, int levelNumber, int score);
    static void trackLevelStageStarted(const std::string& stageName, int stageNumber);
    static void trackLevelStageCompleted(const std::string& stageName, int stageNumber, int score);

    /// Kept over runs, so the prompt is offered at most once.
    static bool IsRateAppPopupShown();
    static void showRateAppPopup();
    static void OpenSupportPage(const std::string& text);
    static std::string GetPrivacyPolicyLink();
    static std::optional<bool> isGdprApplicable();
    static void revokeGdprConsent();
};

/// Switches that tests and testers set on the stand-in, and what it recorded.
class TavrelKitStandIn {
public:
    static void Reset();
    static void SetStartDelay(float realSeconds);
    static void SetInterstitialAvailable(bool available);
    static void SetRewardedAvailable(bool available);
    static void SetRewardedFinishes(bool finished);
    static void SetGdprApplicable(std::optional<bool> applicable);
    static void SetRemoteSettings(const std::string& json);
    static void SetStrings(const std::map<std::string, std::string>& strings);
    /// Every call the game made, in order ("trackLevelStarted Level1 1").
    static const std::vector<std::string>& Calls();
    static const std::string& AppKey();
    /// Runs rewarded close callbacks that are due; the frame loop calls it once per frame.
    static void DeliverCallbacks();
};

}  // namespace Engine
