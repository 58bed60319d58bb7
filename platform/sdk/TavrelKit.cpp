/*
 * Answers the SDK's calls locally, from settable flags and JSON files. All of its state sits in
 * one StandInState, which also logs many of the calls as text for Calls to return. Showing an ad
 * merely queues its closing callback; the frame loop's Input phase later runs the queue through
 * DeliverCallbacks. Tracking of levels and stages additionally appends lines to a file in the
 * player's data folder. Reset puts the in-memory state back to its defaults, while the rate
 * popup's flag lives in the settings store.
 */
#include "platform/sdk/TavrelKit.h"

#include <cstdlib>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/data/JsonParse.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"
#include "platform/web/WebPage.h"

namespace Engine {
namespace {

constexpr float DEFAULT_START_DELAY = 0.25f;  // seconds of real time from init to initialised
constexpr const char* RATE_SHOWN_KEY = "TavrelKit.RateAppPopupShown";
constexpr const char* SUPPORT_PAGE = "https://support.townhold.example/";
constexpr const char* PRIVACY_POLICY = "https://townhold.example/privacy";

// The two overrides are optional because being set matters, not just their content: an empty
// string table that was set still hides the file's strings. The gdprApplicable answer starts as a
// definite false, not as an empty optional. The calls list grows until Reset.
struct StandInState {
    bool started = false;
    double startedAt = 0;
    uint64_t startedInFrame = 0;
    float startDelay = DEFAULT_START_DELAY;
    std::string appKey;
    bool interstitialAvailable = true;
    bool rewardedAvailable = true;
    bool rewardedFinishes = true;
    std::optional<bool> gdprApplicable = false;
    std::optional<std::string> remoteOverride;
    std::optional<std::map<std::string, std::string>> stringsOverride;
    std::map<std::string, std::string> strings;
    bool stringsLoaded = false;
    std::vector<std::string> calls;
    std::vector<std::function<void()>> pendingCallbacks;
};

StandInState& State() {
    static StandInState state;
    return state;
}

void Record(std::string call) {
    State().calls.push_back(std::move(call));
}

// Works on a copy, so the caller's event stays without the time stamp. An indent of -1 makes dump
// write everything on one line, which keeps the file at one JSON object a line.
void AppendAnalytics(const Json& event) {
    Json line = event;
    line["realTime"] = Time::RealTime();
    // Level names are authored text; a stray byte is replaced rather than losing the line.
    Files::AppendText(PersistentData::Path() / "analytics.jsonl",
                      line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

// An unreadable file gives nothing and adds no error line here, since both settings files may be
// absent. Text that does not parse, or parses to something other than an object, is logged and
// then treated the same way, so callers can go on to their next source. Comments in the JSON are
// accepted.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        return std::nullopt;
    }
    ParsedJson json = ParseJson(*text, JsonParseOptions{.comments = true});
    if (!json) {
        Log::Error("[TavrelKit] " + file.string() + " is " + json.error + "; it is ignored");
        return std::nullopt;
    }
    if (!json->is_object()) {
        Log::Error("[TavrelKit] " + file.string() + " is not a JSON object; it is ignored");
        return std::nullopt;
    }
    return std::move(json.value);
}

// Picks one source whole and never merges: the override, then the player's file, then the file in
// the content folder, then an empty object. A key missing from the player's file is thus not
// looked up in the content one. A broken player file falls through, but a broken override gives an
// empty object without trying the files. Nothing is cached, so each call reads anew.
Json RemoteSettings() {
    StandInState& state = State();
    if (state.remoteOverride) {
        ParsedJson json = ParseJson(*state.remoteOverride, JsonParseOptions{.comments = true});
        if (!json) {
            Log::Error("[TavrelKit] the remote settings are " + json.error + "; they are ignored");
        }
        return json && json->is_object() ? std::move(*json.value) : Json::object();
    }
    if (auto player = ReadJsonFile(PersistentData::Path() / "remote-settings.json")) {
        return *player;
    }
    if (auto shipped = ReadJsonFile(Content::Root() / "sdk" / "remote-settings.json")) {
        return *shipped;
    }
    return Json::object();
}

// Takes the first two characters: "de_DE.UTF-8" gives "de". An unset variable or plain "C" gives
// "en". "C.UTF-8" gives "C.", and if the table has no such language LoadStrings simply keeps the
// English texts.
std::string Language() {
    const char* lang = std::getenv("LANG");
    const std::string value = lang != nullptr ? lang : "";
    return value.size() >= 2 ? value.substr(0, 2) : "en";
}

void LoadStrings() {
    StandInState& state = State();
    if (state.stringsLoaded) {
        return;
    }
    // Set before reading, so a missing or broken file is tried once and not at every lookup.
    state.stringsLoaded = true;
    const std::optional<Json> table = ReadJsonFile(Content::Root() / "sdk" / "strings.json");
    if (!table) {
        return;
    }
    // English goes in first and the player's language overwrites it key by key, so a text without
    // a translation stays English. Reversing the order would make English win.
    for (const std::string& language : {std::string("en"), Language()}) {
        const auto found = table->find(language);
        if (found == table->end() || !found->is_object()) {
            continue;
        }
        for (auto it = found->begin(); it != found->end(); ++it) {
            if (it->is_string()) {
                state.strings[it.key()] = it->get<std::string>();
            }
        }
    }
}

// Gives settings one text form whatever their JSON type: "a" stays a without quotes, 3 becomes
// "3", true becomes "true", and an array becomes its JSON text. Missing and null both become an
// empty string.
std::string StringField(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return "";
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

void Install() {
    // State returns a static object and Reset assigns into it, so the address passed here stays
    // the same for the whole run.
    FrameLoop::Phase(FramePhase::Input).Subscribe(&State(), [] { TavrelKitStandIn::DeliverCallbacks(); });
}

}  // namespace

TOWNHOLD_ENGINE_FACILITY(Sdk, &Install, &TavrelKitStandIn::Reset);

void TavrelKit::init(const TavrelKitConfig& config) {
    StandInState& state = State();
    Record("init " + config.appKey);
    // A repeated call is still recorded, but the first key and start time stand.
    if (state.started) {
        return;
    }
    state.started = true;
    state.appKey = config.appKey;
    state.startedAt = Time::RealTimeExact();
    state.startedInFrame = Time::FrameCount();
}

// Needs both a later frame and the elapsed delay, so even a delay of 0 never reports true within
// the frame that called init. With the default, an init at 10.0 s in frame 5 is complete from
// frame 6 on, once real time reaches 10.25 s.
bool TavrelKit::isInitialized() {
    const StandInState& state = State();
    return state.started && Time::FrameCount() > state.startedInFrame &&
           Time::RealTimeExact() - state.startedAt >= state.startDelay;
}

TavrelKitGameConfig TavrelKit::gameConfig() {
    const Json remote = RemoteSettings();
    TavrelKitGameConfig config;
    config.levels = StringField(remote, "levels");
    config.show_ingame_interstitials = StringField(remote, "show_ingame_interstitials");
    // Both 12 and "12" give 12. A missing key, or a value such as 1.5 or true, leaves the default
    // of TavrelKitGameConfig in place.
    const auto angry = remote.find("default_angry");
    if (angry != remote.end() && angry->is_number_integer()) {
        config.default_angry = angry->get<int>();
    } else if (angry != remote.end() && angry->is_string()) {
        config.default_angry = std::atoi(angry->get<std::string>().c_str());
    }
    return config;
}

// An unknown key comes back as its own text, so the caller gets something to display. Once
// SetStrings was called, its table alone is consulted and the file is not even loaded.
std::string TavrelKit::getLocalizedString(const std::string& key) {
    StandInState& state = State();
    if (state.stringsOverride) {
        const auto found = state.stringsOverride->find(key);
        return found != state.stringsOverride->end() ? found->second : key;
    }
    LoadStrings();
    const auto found = state.strings.find(key);
    return found != state.strings.end() ? found->second : key;
}

bool TavrelKit::isInterstitialAvailable(const std::string& placement, bool withCountdown) {
    Record("isInterstitialAvailable " + placement + (withCountdown ? " countdown" : ""));
    return State().interstitialAvailable;
}

bool TavrelKit::isRewardedAvailable(const std::string& placement) {
    Record("isRewardedAvailable " + placement);
    return State().rewardedAvailable;
}

// The callback never runs inside this call; it waits for DeliverCallbacks, so the caller can
// finish its own work first. The availability flag is not consulted here, only by
// isInterstitialAvailable.
void TavrelKit::showInterstitial(const std::string& placement, std::function<void()> onClosed,
                                 bool withCountdown) {
    Record("showInterstitial " + placement + (withCountdown ? " countdown" : ""));
    if (onClosed) {
        State().pendingCallbacks.push_back(std::move(onClosed));
    }
}

void TavrelKit::showRewarded(const std::string& placement,
                             std::function<void(TavrelKitRewardedResult)> onClosed) {
    Record("showRewarded " + placement);
    if (onClosed) {
        // The outcome is fixed when the ad is shown: calling SetRewardedFinishes before the
        // callback is delivered affects later ads, not this one.
        const bool finished = State().rewardedFinishes;
        State().pendingCallbacks.push_back(
            [onClosed, finished] { onClosed(TavrelKitRewardedResult{finished}); });
    }
}

void TavrelKit::showBanner() {
    Record("showBanner");
}

// Goes to the call list only, unlike the level and stage events below, which are also written to
// the analytics file.
void TavrelKit::trackRewardedOffer(const std::string& placement, const std::string& text) {
    Record("trackRewardedOffer " + placement + (text.empty() ? "" : " " + text));
}

void TavrelKit::trackLevelStarted(const std::string& levelName, int levelNumber) {
    Record("trackLevelStarted " + levelName + " " + std::to_string(levelNumber));
    AppendAnalytics({{"event", "level_started"}, {"level", levelName}, {"number", levelNumber}});
}

// For level "Farm", number 3 and score 120 the call list gets "trackLevelCompleted Farm 3 120",
// and the file gets the same values as named fields.
void TavrelKit::trackLevelCompleted(const std::string& levelName, int levelNumber, int score) {
    Record("trackLevelCompleted " + levelName + " " + std::to_string(levelNumber) + " " +
           std::to_string(score));
    AppendAnalytics(
        {{"event", "level_completed"}, {"level", levelName}, {"number", levelNumber}, {"score", score}});
}

void TavrelKit::trackLevelStageStarted(const std::string& stageName, int stageNumber) {
    Record("trackLevelStageStarted " + stageName + " " + std::to_string(stageNumber));
    AppendAnalytics({{"event", "stage_started"}, {"stage", stageName}, {"number", stageNumber}});
}

void TavrelKit::trackLevelStageCompleted(const std::string& stageName, int stageNumber, int score) {
    Record("trackLevelStageCompleted " + stageName + " " + std::to_string(stageNumber) + " " +
           std::to_string(score));
    AppendAnalytics(
        {{"event", "stage_completed"}, {"stage", stageName}, {"number", stageNumber}, {"score", score}});
}

bool TavrelKit::IsRateAppPopupShown() {
    return SettingsStore::GetInt(RATE_SHOWN_KEY, 0) != 0;
}

void TavrelKit::showRateAppPopup() {
    Record("showRateAppPopup");
    SettingsStore::SetInt(RATE_SHOWN_KEY, 1);
    // Saved at once, without waiting for another save to carry the flag to IsRateAppPopupShown in
    // a later run.
    SettingsStore::Save();
}

// The text ends up in the call list only; the page is opened without it.
void TavrelKit::OpenSupportPage(const std::string& text) {
    Record("OpenSupportPage" + (text.empty() ? "" : " " + text));
    WebPage::Open(SUPPORT_PAGE);
}

std::string TavrelKit::GetPrivacyPolicyLink() {
    return PRIVACY_POLICY;
}

std::optional<bool> TavrelKit::isGdprApplicable() {
    return State().gdprApplicable;
}

// Leaves the isGdprApplicable answer unchanged.
void TavrelKit::revokeGdprConsent() {
    Record("revokeGdprConsent");
}

// Queued callbacks are dropped without being run, and loaded strings are forgotten, so the next
// lookup reads the file again. Anything set through the setters below must be set again
// afterwards, and init must be called again.
void TavrelKitStandIn::Reset() {
    StandInState& state = State();
    state = StandInState{};
}

void TavrelKitStandIn::SetStartDelay(float realSeconds) {
    // isInitialized reads the delay at every call, so a change also counts for an init already
    // under way.
    State().startDelay = realSeconds;
}
void TavrelKitStandIn::SetInterstitialAvailable(bool available) {
    State().interstitialAvailable = available;
}
void TavrelKitStandIn::SetRewardedAvailable(bool available) {
    State().rewardedAvailable = available;
}
void TavrelKitStandIn::SetRewardedFinishes(bool finished) {
    State().rewardedFinishes = finished;
}
void TavrelKitStandIn::SetGdprApplicable(std::optional<bool> applicable) {
    State().gdprApplicable = applicable;
}
void TavrelKitStandIn::SetRemoteSettings(const std::string& json) {
    State().remoteOverride = json;
}
void TavrelKitStandIn::SetStrings(const std::map<std::string, std::string>& strings) {
    State().stringsOverride = strings;
}
const std::vector<std::string>& TavrelKitStandIn::Calls() {
    return State().calls;
}
const std::string& TavrelKitStandIn::AppKey() {
    return State().appKey;
}

void TavrelKitStandIn::DeliverCallbacks() {
    std::vector<std::function<void()>> due;
    // The queue is emptied before any callback runs, because a callback may show another ad and so
    // add to it; pushing into the vector being walked would invalidate the loop. Such a new
    // callback waits for the next delivery. Callbacks run in the order their ads were shown.
    due.swap(State().pendingCallbacks);
    for (const auto& callback : due) {
        callback();
    }
}

}  // namespace Engine
