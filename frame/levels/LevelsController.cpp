/*
 * Holds the level sequence in use and the current level, and turns the count of completed levels
 * into the level to load. The constructor takes the authored order, which the SDK start may
 * replace with the remote one, so a load made before that follows the authored order. Loads are
 * handed to the loading screen, whose events come back here, update the current level and are
 * passed on to this class's listeners. Completing a level and loading the next are separate calls:
 * without CompleteCurrent first, LoadNext picks by the same count again.
 */
#include "frame/levels/LevelsController.h"

#include <optional>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/launch/InitSceneController.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsConfig.h"
#include "frame/levels/ProgressController.h"
#include "frame/loading/LoadingAdsOptions.h"
#include "frame/loading/LoadingController.h"
#include "frame/values/ActionExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Json.h"
#include "platform/data/JsonParse.h"
#include "platform/sdk/TavrelKit.h"

namespace MainProject {
namespace {

const LevelsConfig* AuthoredLevels() {
    return Game::GameConfig != nullptr ? Game::GameConfig->LevelsConfig : nullptr;
}

bool InFirstScene() {
    return Engine::SceneManager::ActiveSceneName() == InitSceneController::SCENE_NAME;
}

// Without a progress controller nothing counts as completed, which selects the first level.
int StoredCount() {
    return Game::ProgressController != nullptr ? Game::ProgressController->CurrentLevelIndex() : 0;
}

// The record's reader: nothing when the text is not a JSON object with an array `LevelsSequence`
// (absent counts as empty). Entries that are not strings keep their JSON text, so they are reported
// as unknown names.
// Text nested too deep for the depth limit yields no record and keeps the sequence, with its own line.
std::optional<LevelsController::LevelsData> ReadLevelsData(const std::string& text, bool& malformed) {
    malformed = false;
    const Engine::ParsedJson parsed = Engine::ParseJson(text);
    // Reported here with the flag left false, so the caller does not add its invalid JSON line
    // with the whole text.
    if (parsed.tooDeep) {
        Engine::Log::Error("Parse levels info, refused: " + parsed.error);
        return std::nullopt;
    }
    if (!parsed || !parsed->is_object()) {
        malformed = true;
        return std::nullopt;
    }
    const Engine::Json& json = *parsed;
    LevelsController::LevelsData data;
    const auto sequence = json.find("LevelsSequence");
    if (sequence == json.end() || sequence->is_null()) {
        // An empty record rather than a failure: the caller keeps its sequence and logs nothing.
        return data;
    }
    if (!sequence->is_array()) {
        malformed = true;
        return std::nullopt;
    }
    for (const Engine::Json& name : *sequence) {
        // An entry 7 becomes the name "7" and a null becomes "null".
        data.LevelsSequence.push_back(name.is_string() ? name.get<std::string>() : name.dump());
    }
    return data;
}

}  // namespace

LevelsController::LevelsController() : loading(Game::LoadingController) {
    if (auto* screen = loading.Get()) {
        screen->OnBeforeSceleLoad.Subscribe(this, &LevelsController::OnLoadingBeforeSceneLoad);
        screen->OnSceneLoaded.Subscribe(this, &LevelsController::OnLoadingSceneLoaded);
    }
    SetFromLevelsConfig();
}

LevelsController::~LevelsController() {
    // Unsubscribes from the screen that was subscribed to, whatever Game holds by now. The
    // handlers are bound to this object, so one left behind would be called after its destruction.
    if (auto* screen = loading.Get()) {
        screen->OnBeforeSceleLoad.UnsubscribeAll(this);
        screen->OnSceneLoaded.UnsubscribeAll(this);
    }
}

void LevelsController::LoadNext(bool withRateUs, bool withAds) {
    const bool fromFirstScene = InFirstScene();
    levelInfo = GetDesiredLevelInfo();
    if (levelInfo == nullptr) {
        Engine::Log::Error("LevelsController: the level sequence is empty, there is no level to load");
        return;
    }
    // Placed after the empty check, so the prompt does not appear when there is no level to go on
    // to.
    if (withRateUs && !Engine::TavrelKit::IsRateAppPopupShown()) {
        Engine::TavrelKit::showRateAppPopup();
    }
    if (auto* screen = Game::LoadingController) {
        screen->LoadScene(levelInfo, Shared::LoadingPart::LoadingAdsOptions{withAds && !fromFirstScene});
    } else {
        Engine::Log::Error("LevelsController: there is no loading screen to load " + levelInfo->Name() +
                           " with");
    }
}

void LevelsController::LoadCustom(const LevelInfo* level, bool withAds) {
    // Set before the load begins, so Current() names the coming level while the old scene is still
    // active.
    levelInfo = level;
    if (auto* screen = Game::LoadingController) {
        screen->LoadScene(level, Shared::LoadingPart::LoadingAdsOptions{withAds});
    } else {
        Engine::Log::Error("LevelsController: there is no loading screen to load a level with");
    }
}

void LevelsController::CompleteCurrent() {
    // Raised before the count grows, so listeners still see the count that selected this level: 3
    // while the fourth level is being completed.
    OnBeforeCompleteLevel.Raise(levelInfo);
    if (!InFirstScene() && Game::ProgressController != nullptr) {
        Game::ProgressController->IncreaseCurrentLevelIndex();
    }
}

const LevelInfo* LevelsController::GetDesiredLevelInfo() const {
    if (levelsSequence.empty()) {
        return nullptr;
    }
    const int count = StoredCount();
    // Handled apart because the cast below would turn a negative count into a huge unsigned number
    // and so an arbitrary entry.
    if (count < 0) {
        return levelsSequence.front();
    }
    // With five levels, count 4 gives the last one, count 5 wraps to the first and count 7 gives
    // index 2.
    return levelsSequence[static_cast<size_t>(count) % levelsSequence.size()];
}

void LevelsController::OnTavrelKitInitialized() {
    ParceFromRemoteConfig();
}

void LevelsController::RestartLevel() {
    if (auto* screen = Game::LoadingController) {
        screen->RestartScene();
    }
}

int LevelsController::GetLevelId(const LevelInfo* level) const {
    // A level that repeats gets its first position: one at 1 and 4 gives 1, even when it is being
    // played at 4.
    for (size_t i = 0; i < levelsSequence.size(); ++i) {
        if (levelsSequence[i] == level) {
            return static_cast<int>(i);
        }
    }
    const std::string name = level != nullptr ? level->Name() : "";
    Engine::Log::Error("Can't find LevelId for: " + name + " return PlayerData.CurrentLevelIndex ");
    // The count is not reduced by the length, so this result can lie past the end of the sequence.
    return StoredCount();
}

void LevelsController::SetFromLevelsConfig() {
    levelsSequence.clear();
    if (const LevelsConfig* config = AuthoredLevels()) {
        for (const LevelInfo* level : config->LevelsSequence) {
            // Empty entries are dropped here, so the other methods can use entries without a null
            // check. Dropping one also moves the later levels up by a position.
            if (level != nullptr) {
                levelsSequence.push_back(level);
            }
        }
    }
}

void LevelsController::ParceFromRemoteConfig() {
    const std::string text = Engine::TavrelKit::gameConfig().levels;
    if (text.empty()) {
        return;
    }
    bool malformed = false;
    const std::optional<LevelsData> data = ReadLevelsData(text, malformed);
    if (malformed) {
        Engine::Log::Error("Parse levels info, invalid JSON: " + text);
        return;
    }
    // Covers the text refused for its depth as well as an empty list; either way the sequence in
    // use stays.
    if (!data || data->LevelsSequence.empty()) {
        return;
    }
    // Cleared only once there is a list to apply. Names are resolved against the authored levels,
    // so the remote order can rearrange, repeat or omit levels but not add any. For example,
    // "Town2", "X", "Town1" with X unknown gives two entries and one error line.
    levelsSequence.clear();
    const LevelsConfig* config = AuthoredLevels();
    for (const std::string& name : data->LevelsSequence) {
        if (const LevelInfo* level = config != nullptr ? config->FindLevelInfo(name) : nullptr) {
            levelsSequence.push_back(level);
        } else {
            Engine::Log::Error("Parse levels info, unknown: " + name);
        }
    }
    // A sequence with no level in it would leave nothing to play: the authored order stays instead.
    if (levelsSequence.empty()) {
        SetFromLevelsConfig();
    }
}

void LevelsController::OnLoadingBeforeSceneLoad(const LevelInfo* level) {
    // LoadNext and LoadCustom have set this already; setting it again keeps Current() right for a
    // load started directly on the loading screen.
    levelInfo = level;
    Shared::ActionExtensions::SafeInvoke(OnBeforeSceneLoad, level);
}

void LevelsController::OnLoadingSceneLoaded(const LevelInfo* level) {
    levelInfo = level;
    Shared::ActionExtensions::SafeInvoke(OnSceneLoaded, level);
}

}  // namespace MainProject
