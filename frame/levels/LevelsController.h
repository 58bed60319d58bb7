#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Shared::LoadingPart {
class LoadingController;
}

namespace MainProject {

class LevelInfo;

/// Picks, loads and completes the levels of the game. There is no level menu: the stored count of
/// completed levels selects the next level from the sequence in use, which is the authored order or
/// the publisher's remote order once that has been applied. Loading itself is the loading screen's.
class LevelsController {
public:
    /// The remote level list: `{"LevelsSequence": ["Town2", "Town1"]}`, names of authored level assets.
    struct LevelsData {
        std::vector<std::string> LevelsSequence;
    };

    /// Subscribes to the loading screen held by `Game` (made before this) and copies the authored order.
    LevelsController();
    ~LevelsController();
    LevelsController(const LevelsController&) = delete;
    LevelsController& operator=(const LevelsController&) = delete;

    Engine::Event<const LevelInfo*> OnSceneLoaded;          ///< a level's scene has loaded
    Engine::Event<const LevelInfo*> OnBeforeSceneLoad;      ///< a level's scene is about to load
    Engine::Event<const LevelInfo*> OnBeforeCompleteLevel;  ///< the current level is being completed

    /// The current level; null until the first load is asked for.
    const LevelInfo* Current() const { return levelInfo; }
    /// The sequence in use, in play order.
    const std::vector<const LevelInfo*>& LevelsSequence() const { return levelsSequence; }

    /// Loads the level that the progress selects. Advertisements are shown only when asked for and
    /// the first scene is not the active one; the rate prompt is offered once over the game's life.
    void LoadNext(bool withRateUs, bool withAds);
    /// Loads the given level (the debug level selection).
    void LoadCustom(const LevelInfo* level, bool withAds);
    /// Reports the completion, then counts it unless the first scene is the active one.
    void CompleteCurrent();
    /// The entry at (stored count mod length) of the sequence; a negative count gives the first entry.
    /// Null when the sequence is empty.
    const LevelInfo* GetDesiredLevelInfo() const;
    /// Applies the remote level order.
    void OnTavrelKitInitialized();
    /// Reloads the active scene behind the loading screen.
    void RestartLevel();
    /// The level's position in the sequence in use, else (with an error line) the stored count.
    int GetLevelId(const LevelInfo* level) const;

    /// The sequence in use becomes the authored order of the game's levels config.
    void SetFromLevelsConfig();
    /// Replaces the sequence in use with the remote order of `levels`, when there is a usable one.
    void ParceFromRemoteConfig();

private:
    void OnLoadingBeforeSceneLoad(const LevelInfo* level);
    void OnLoadingSceneLoaded(const LevelInfo* level);

    const LevelInfo* levelInfo = nullptr;
    std::vector<const LevelInfo*> levelsSequence;
    Engine::Ref<Shared::LoadingPart::LoadingController> loading;  // the screen subscribed to
};

}  // namespace MainProject
