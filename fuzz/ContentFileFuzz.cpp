// Feeds each input to the data layer as one content file: written where the asset database looks
// for it and loaded, which parses it and reads every field its type declares; a template is then
// instantiated and a scene loaded, and both run for a few frames, as the game would use them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "platform/data/Template.h"
#include "platform/input/Input.h"
#include "platform/storage/PersistentData.h"

namespace {

constexpr const char* ASSET_PATH = "scenes/Fuzz";
constexpr int FRAMES_RUN = 3;

// The engine as a fresh start has it: no scenes, no routines, clocks at zero.
void ResetEngine() {
    Engine::SceneManager::UnloadEverything();
    Engine::Facilities::ResetAll();
    Engine::RoutineScheduler::Clear();
    Engine::Lifecycle::ForgetAll();
    Engine::Time::Reset();
    Engine::Input::Reset();
    Engine::Application::ResetForTests();
    Engine::Screen::SetSize(1280, 720);
    Engine::InstallSceneFiles();
    Engine::Facilities::InstallAll();
}

const std::filesystem::path& AssetFile() {
    static const std::filesystem::path file = [] {
        // A content folder of its own, so references to other assets find nothing and stay cheap.
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("townhold-fuzz-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        Engine::Content::SetRoot(root);
        Engine::PersistentData::SetPath(root / "data");
        Engine::Log::SetEchoToStderr(false);
        return root / (std::string(ASSET_PATH) + ".json");
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(AssetFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ResetEngine();
    Engine::AssetDatabase::Clear();
    const Engine::Asset* asset = Engine::AssetDatabase::Load(ASSET_PATH);
    if (const auto* source = dynamic_cast<const Engine::Template*>(asset)) {
        Engine::SceneManager::CreateScene("FuzzHost");
        Engine::Instantiate(*source);
    } else if (dynamic_cast<const Engine::SceneFile*>(asset) != nullptr) {
        Engine::SceneManager::LoadScene("Fuzz");
    }
    for (int frame = 0; asset != nullptr && frame < FRAMES_RUN; ++frame) {
        Engine::FrameLoop::RunFrame(1.0 / 60.0);
    }
    // Nothing may outlive the input: scenes left loaded would be torn down by static destructors
    // at exit, in an order that is not ours.
    ResetEngine();
    Engine::SceneManager::UnloadEverything();
    Engine::Log::ClearCapture();
    return 0;
}
