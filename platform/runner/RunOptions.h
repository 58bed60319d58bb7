#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// What one run of the game was asked to do, read from its command line.
struct RunOptions {
    static constexpr int FRAMES_PER_SECOND = 60;  ///< frames per second of game time that --seconds counts in

    bool Headless = false;                    ///< run without a window, a fixed 1/60 s a frame
    std::optional<uint64_t> Frames;           ///< frames to run; unset: until the game asks to quit
    std::string Level;                        ///< level the game should open; empty: its own choice
    std::filesystem::path InputFile;          ///< input script to play back; empty: none
    uint32_t Seed = 0;                        ///< seed of the game's random stream, 0..2^32-1
    std::filesystem::path DataDir;            ///< the player's data folder; empty: the default one
    std::filesystem::path ReportFile;         ///< where the run report goes; empty: no report
    std::filesystem::path ScreenshotFile;     ///< where the screenshot goes; empty: no screenshot
    std::optional<uint64_t> ScreenshotFrame;  ///< frame of the screenshot, 0-based; unset: after the last
    int WindowWidth = 1280;                   ///< pixels, at least 1
    int WindowHeight = 720;                   ///< pixels, at least 1
    bool Fullscreen = false;
    std::filesystem::path RecordInputFile;  ///< where the touches and keys played are written; empty: nowhere
    bool Autoplay = false;                  ///< the game plays the level itself through touches (a test aid)
    std::filesystem::path ContentDir = TOWNHOLD_CONTENT_DIR;  ///< the folder that holds the authored data
    bool Help = false;                                        ///< print the usage text and stop

    /// Reads `argv[1..argc)`. Flags take their value as the next argument or after '='. Nothing,
    /// with `error` filled, on an unknown flag, a missing value or a value out of range.
    static std::optional<RunOptions> Parse(int argc, char** argv, std::string& error);

    /// The command-line help.
    static const char* Usage();

    /// The options of the run in progress (defaults until the runner sets them).
    static const RunOptions& Current();
    static void SetCurrent(RunOptions options);
};

}  // namespace Engine
