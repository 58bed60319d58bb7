#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "platform/data/AssetDatabase.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"

namespace LevelTesting {

/// A settings store of its own, empty at the start, so stored progress never leaks between tests or
/// into the player's real data folder.
class TemporarySettings {
public:
    TemporarySettings() {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("townhold-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        Engine::PersistentData::SetPath(folder);
        Engine::SettingsStore::ResetForTests();
    }
    ~TemporarySettings() {
        Engine::SettingsStore::ResetForTests();
        Engine::PersistentData::SetPath({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

    /// What a restart of the game would find in the store: only what was saved.
    static void Restart() { Engine::SettingsStore::Reload(); }

private:
    std::filesystem::path folder;
};

/// Loads "resources/GameConfig" (written by the test beforehand) and makes it `Game::GameConfig`.
inline const GameConfig* UseGameConfig() {
    Game::GameConfig = Engine::Resources::Load<GameConfig>("GameConfig");
    return Game::GameConfig;
}

}  // namespace LevelTesting
