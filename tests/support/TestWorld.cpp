/*
 * Gives each test a blank engine with one new scene and a player-data folder of its own. SetUp
 * points storage at the folder before the reset and creates the scene after it, since a reset
 * drops scenes; TearDown resets first and deletes the folder last.
 */
#include "support/TestWorld.h"

#include <unistd.h>

#include <filesystem>

#include "platform/core/Facilities.h"
#include "platform/storage/PersistentData.h"

namespace Testing {

void ResetEngine() {
    Engine::Facilities::ResetAndInstallAll();
}

void TestWorld::SetUp() {
    // Each test keeps its player data in a folder of its own, never the developer's real one.
    static int counter = 0;
    dataFolder = std::filesystem::temp_directory_path() /
                 ("townhold-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dataFolder);
    Engine::PersistentData::SetPath(dataFolder);
    ResetEngine();
    Engine::Log::SetEchoToStderr(false);
    Engine::Log::ClearCapture();
    HookLog::Clear();
    scene = &Engine::SceneManager::CreateScene("Test");
}

void TestWorld::TearDown() {
    ResetEngine();
    Engine::Log::SetEchoToStderr(true);
    Engine::PersistentData::SetPath({});
    // With this error_code overload, a folder that cannot be removed does not throw out of
    // TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

void TestWorld::Step(int frames, double realSeconds) {
    for (int i = 0; i < frames; ++i) {
        Engine::FrameLoop::RunFrame(realSeconds);
    }
}

Engine::SceneObject& TestWorld::Make(const std::string& name, Engine::SceneObject* parent) {
    return Engine::SceneObject::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
}

}  // namespace Testing
