#include "platform/runner/Runner.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/input/InputScript.h"
#include "platform/runner/RunOptions.h"
#include "platform/runner/RunReport.h"
#include "platform/storage/PersistentData.h"

namespace Engine {
namespace {

constexpr double HEADLESS_FRAME_SECONDS = 1.0 / RunOptions::FRAMES_PER_SECOND;
constexpr const char* FIRST_SCENE = "Init";

void ApplyOptions(const RunOptions& options) {
    RunOptions::SetCurrent(options);
    Content::SetRoot(options.ContentDir);
    if (!options.DataDir.empty()) {
        PersistentData::SetPath(options.DataDir);
    }
    Random::SetSeed(options.Seed);
    Screen::SetSize(options.WindowWidth, options.WindowHeight);
}

}  // namespace

int RunTownhold(int argc, char** argv) {
    std::string error;
    const std::optional<RunOptions> parsed = RunOptions::Parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "townhold: %s\n%s", error.c_str(), RunOptions::Usage());
        return 2;
    }
    const RunOptions& options = *parsed;
    if (options.Help) {
        std::fputs(RunOptions::Usage(), stdout);
        return 0;
    }
    if (!options.Headless) {
        std::fputs("townhold: no window is available in this build yet; run with --headless\n", stderr);
        return 1;
    }
    if (!options.ScreenshotFile.empty()) {
        std::fputs("townhold: --screenshot needs the window, and a headless run has none\n", stderr);
        return 1;
    }

    ApplyOptions(options);
    Facilities::InstallAll();
    InstallSceneFiles();
    LaunchHooks::RunAll();
    SceneManager::LoadScene(FIRST_SCENE);

    // A broken input file has written its error line; the run goes on without input.
    std::optional<InputScript> script;
    if (!options.InputFile.empty()) {
        script = InputScript::LoadFile(options.InputFile);
    }
    Event<>& inputPhase = FrameLoop::Phase(FramePhase::Input);
    if (script) {
        inputPhase.Subscribe(&script, [&script] { script->Apply(Time::GameTimeExact()); });
    }

    uint64_t frames = 0;
    while ((!options.Frames || frames < *options.Frames) && !Application::IsQuitRequested()) {
        FrameLoop::RunFrame(HEADLESS_FRAME_SECONDS);
        ++frames;
    }
    inputPhase.UnsubscribeAll(&script);
    Application::NotifyQuitting();

    bool reportWritten = true;
    if (!options.ReportFile.empty()) {
        reportWritten = RunReport::Write(options.ReportFile, frames);
    }
    std::printf("townhold: frames=%llu seconds=%.3f scene=%s errors=%zu\n",
                static_cast<unsigned long long>(frames), Time::GameTimeExact(),
                SceneManager::ActiveSceneName().c_str(), Log::Captured().size());
    std::fflush(stdout);

    // Torn down here rather than by static destructors at exit, whose order between the scenes and
    // the object handle table is not ours to choose.
    SceneManager::UnloadEverything();
    return reportWritten ? 0 : 1;
}

}  // namespace Engine
