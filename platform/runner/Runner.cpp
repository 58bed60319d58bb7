#include "platform/runner/Runner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputPlayback.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/runner/RunOptions.h"
#include "platform/runner/RunReport.h"
#include "platform/storage/PersistentData.h"
#include "platform/viewer/Viewer.h"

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

uint64_t RunHeadless(const RunOptions& options) {
    uint64_t frames = 0;
    while ((!options.Frames || frames < *options.Frames) && !Application::IsQuitRequested()) {
        FrameLoop::RunFrame(HEADLESS_FRAME_SECONDS);
        ++frames;
    }
    return frames;
}

/// Real time and vsync (or the target frame rate) for play; the fixed step for screenshots and recordings, so
/// frame N is the same picture on every machine.
uint64_t RunWindowed(const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    const bool screenshot = !options.ScreenshotFile.empty();
    // A recording must be met frame for frame by its headless replay, so it steps the same way.
    const bool fixedStep = screenshot || !options.RecordInputFile.empty();
    uint64_t frames = 0;
    Clock::time_point last = Clock::now();
    while (Window::PollEvents() && !Application::IsQuitRequested()) {
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        FrameLoop::RunFrame(fixedStep ? HEADLESS_FRAME_SECONDS : elapsed);
        ++frames;
        const bool shotFrame =
            screenshot && frames >= options.ScreenshotFrame.value_or(options.Frames.value_or(1));
        Viewer::Present(shotFrame ? std::filesystem::path(options.ScreenshotFile) : std::filesystem::path());
        if (shotFrame || (options.Frames && frames >= *options.Frames)) {
            break;
        }
        // A recording is played by a person, so it keeps to 60 frames a second of real time too.
        const double rate = screenshot  ? 0.0
                            : fixedStep ? RunOptions::FRAMES_PER_SECOND
                                        : Time::TargetFrameRate();
        if (rate > 0) {
            // Vsync usually paces the loop; this keeps to the target rate where it does not.
            const auto budget = std::chrono::duration<double>(1.0 / rate);
            const auto spent = Clock::now() - now;
            if (spent < budget) {
                std::this_thread::sleep_for(budget - spent);
            }
        }
    }
    return frames;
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
    if (options.Headless && !options.ScreenshotFile.empty()) {
        std::fputs("townhold: --screenshot needs the window, and a headless run has none\n", stderr);
        return 1;
    }

    ApplyOptions(options);
    if (!options.Headless) {
        WindowOptions window;
        window.width = options.WindowWidth;
        window.height = options.WindowHeight;
        window.fullscreen = options.Fullscreen;
        // A screenshot run steps a fixed 1/60 s, so vsync would only slow it down.
        window.vsync = options.ScreenshotFile.empty();
        if (!Viewer::Start(window, error)) {
            std::fprintf(stderr, "townhold: %s; to run without a window: townhold --headless --seconds 10\n",
                         error.c_str());
            return 1;
        }
    }
    Facilities::InstallAll();
    LaunchHooks::RunAll();
    SceneManager::LoadScene(FIRST_SCENE);

    // A broken input file has written its error line; the run goes on without input.
    std::unique_ptr<InputPlayback> playback;
    if (!options.InputFile.empty()) {
        if (std::optional<InputScript> script = InputScript::LoadFile(options.InputFile)) {
            playback = std::make_unique<InputPlayback>(std::move(*script));
        }
    }

    std::unique_ptr<InputRecorder> recorder;
    if (!options.RecordInputFile.empty()) {
        recorder = std::make_unique<InputRecorder>();
    }

    const uint64_t frames = options.Headless ? RunHeadless(options) : RunWindowed(options);
    playback.reset();
    const bool recordWritten = recorder == nullptr || recorder->Save(options.RecordInputFile);
    recorder.reset();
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
    Viewer::Stop();
    return reportWritten && recordWritten ? 0 : 1;
}

}  // namespace Engine
