/*
 * Starts the game inside the benchmark process and takes it down again. LaunchLevel clears the
 * engine, then sets the content root, data folder and run options before the launch hooks and the
 * Init scene run, so that they find them in place. CloseLevel puts the options and data path back
 * to empty and deletes the data folder, so pass it the folder given to LaunchLevel, and never one
 * worth keeping.
 */
#include "LevelLaunch.h"

#include "LevelBenchWorld.h"
#include "frame/Game.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/runner/RunOptions.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"

namespace Benchmarks {

bool LaunchLevel(const std::string& name, const std::filesystem::path& data, double frame, int maxFrames) {
    Game::Reset();
    ResetLevelBenchWorld();
    Engine::Screen::SetSize(1280, 720);
    Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
    std::filesystem::create_directories(data);
    Engine::PersistentData::SetPath(data);
    Engine::SettingsStore::ResetForTests();
    Engine::RunOptions options;
    options.Headless = true;
    options.Level = name;
    options.DataDir = data;
    Engine::RunOptions::SetCurrent(options);
    Engine::InstallSceneFiles();
    Engine::LaunchHooks::ResetForTests();
    Engine::LaunchHooks::RunAll();
    Engine::SceneManager::LoadScene("Init");
    // The name is tested before each frame, so none runs once the level is active.
    for (int frames = 0; Engine::SceneManager::ActiveSceneName() != name && frames < maxFrames; ++frames) {
        Engine::FrameLoop::RunFrame(frame);
    }
    return Engine::SceneManager::ActiveSceneName() == name;
}

void CloseLevel(const std::filesystem::path& data) {
    Game::Reset();
    ResetLevelBenchWorld();
    Engine::RunOptions::SetCurrent(Engine::RunOptions{});
    Engine::SettingsStore::ResetForTests();
    Engine::PersistentData::SetPath({});
    // Selects the overload that reports failure here instead of throwing, so a failed deletion
    // does not end the benchmark.
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

}  // namespace Benchmarks
