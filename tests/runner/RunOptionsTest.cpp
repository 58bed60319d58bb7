/*
 * Runs command lines through RunOptions::Parse and compares the outcome with tables of good and
 * bad lines. A good line is checked by applying its expected changes to a default RunOptions and
 * comparing the two field by field. A bad line must give no options and an error text that
 * contains the listed reason. New options are best covered by adding rows, as the loops below the
 * tables need no change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runner/RunOptions.h"

namespace {

using Engine::RunOptions;

// Builds an argc/argv pair as main would receive it. The pointers aim into the strings of args,
// which is a by-value parameter and so lives until Parse has returned.
std::optional<RunOptions> ParseLine(std::vector<std::string> args, std::string& error) {
    // The program name takes slot 0. It must go in before the pointers are collected, since an
    // insert can move the strings.
    args.insert(args.begin(), "townhold");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    return RunOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

// Returns a tuple of references, so two option sets compare with one ==. The argument must outlive
// the tuple, and only the fields listed here take part in the comparison.
auto Fields(const RunOptions& o) {
    return std::tie(o.Headless, o.Frames, o.Level, o.InputFile, o.Seed, o.DataDir, o.ReportFile,
                    o.ScreenshotFile, o.ScreenshotFrame, o.WindowWidth, o.WindowHeight, o.Fullscreen,
                    o.ContentDir, o.Help);
}

struct GoodLine {
    std::vector<std::string> args;
    std::function<void(RunOptions&)> expect;  // changes from the defaults; every other field must stay
};

TEST(RunOptions, GoodLinesSetExactlyTheirFields) {
    // Seconds become frames at 60 a second: 0.1 gives 6, 2.5 gives 150, and 0.01, which works out
    // at 0.6, gives 1 rather than 0. 4294967295 is the largest 32-bit unsigned seed. When an
    // option is repeated, the last value counts, so 5 then 7 gives 7.
    const std::vector<GoodLine> lines = {
        {{}, [](RunOptions&) {}},
        {{"--headless", "--frames", "60"},
         [](RunOptions& o) {
             o.Headless = true;
             o.Frames = 60;
         }},
        {{"--frames=0"}, [](RunOptions& o) { o.Frames = 0; }},
        {{"--seconds", "1"}, [](RunOptions& o) { o.Frames = 60; }},
        {{"--seconds", "0.1"}, [](RunOptions& o) { o.Frames = 6; }},
        {{"--seconds", "0.01"}, [](RunOptions& o) { o.Frames = 1; }},
        {{"--seconds", "2.5"}, [](RunOptions& o) { o.Frames = 150; }},
        {{"--seed", "4294967295"}, [](RunOptions& o) { o.Seed = 4294967295u; }},
        {{"--window", "1920x1080", "--fullscreen"},
         [](RunOptions& o) {
             o.WindowWidth = 1920;
             o.WindowHeight = 1080;
             o.Fullscreen = true;
         }},
        {{"--level", "Harbor", "--input", "in.json", "--data-dir", "data", "--report", "r.json", "--content",
          "c"},
         [](RunOptions& o) {
             o.Level = "Harbor";
             o.InputFile = "in.json";
             o.DataDir = "data";
             o.ReportFile = "r.json";
             o.ContentDir = "c";
         }},
        {{"--screenshot", "shot.png", "--at", "12"},
         [](RunOptions& o) {
             o.ScreenshotFile = "shot.png";
             o.ScreenshotFrame = 12;
         }},
        {{"--frames", "5", "--frames", "7"}, [](RunOptions& o) { o.Frames = 7; }},
        {{"--help"}, [](RunOptions& o) { o.Help = true; }},
        {{"--record-input", "played.json", "--autoplay"},
         [](RunOptions& o) {
             o.RecordInputFile = "played.json";
             o.Autoplay = true;
         }},
    };
    for (const GoodLine& line : lines) {
        // The joined line goes into the trace, so a failure names the row it came from.
        std::string joined;
        for (const std::string& arg : line.args) {
            joined += arg + " ";
        }
        SCOPED_TRACE(joined);
        std::string error;
        const std::optional<RunOptions> parsed = ParseLine(line.args, error);
        ASSERT_TRUE(parsed.has_value()) << error;
        // Starts from the defaults, so a listed field that the parser changed without being asked
        // shows up as a difference.
        RunOptions expected;
        line.expect(expected);
        EXPECT_TRUE(Fields(*parsed) == Fields(expected));
    }
}

TEST(RunOptions, DefaultsMatchAPlainRun) {
    const RunOptions defaults;
    EXPECT_EQ(defaults.Seed, 0u);
    EXPECT_EQ(defaults.WindowWidth, 1280);
    EXPECT_EQ(defaults.WindowHeight, 720);
    // No frame count is a state of its own, distinct from the count of 0 that --frames=0 sets.
    EXPECT_FALSE(defaults.Frames.has_value());
    EXPECT_EQ(defaults.ContentDir, std::filesystem::path(TOWNHOLD_CONTENT_DIR));
}

TEST(RunOptions, BadLinesAreRefusedWithTheReason) {
    // The first rows cover the form of a line, the middle ones the values, the last ones options
    // that conflict or need each other. A following word with two dashes is not taken as a value,
    // so "--frames --headless" lacks one, whereas "-1" is taken and then refused as a number.
    // 4294967296 is one past the largest seed. 1e300 is a finite double, but 60 times that many
    // frames would fit no integer type.
    const std::vector<std::pair<std::vector<std::string>, std::string>> lines = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--level="}, "--level needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "1.5"}, "--frames needs a whole number"},
        {{"--frames", "10x"}, "--frames needs a whole number"},
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
        {{"--seconds", "-1"}, "--seconds needs a number"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--seconds", "1e300"}, "--seconds needs a number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--window", "1280"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "0x720"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "1280x720x2"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "x720"}, "--window needs WIDTHxHEIGHT"},
        {{"--at", "-3", "--screenshot", "s.png"}, "--at needs a frame number"},
        {{"--frames", "10", "--seconds", "1"}, "either --frames or --seconds"},
        {{"--at", "5"}, "--at needs --screenshot"},
        {{"--record-input", "r.json", "--headless"}, "leave out --headless"},
        {{"--record-input", "r.json", "--window", "800x600"}, "leave out --window and --fullscreen"},
        {{"--fullscreen", "--record-input", "r.json"}, "leave out --window and --fullscreen"},
    };
    for (const auto& [args, reason] : lines) {
        // front() needs a non-empty list, so a row here must hold at least one argument.
        SCOPED_TRACE(args.front());
        std::string error;
        EXPECT_FALSE(ParseLine(args, error).has_value());
        // A substring search, so the wording around the reason may change without breaking the
        // row.
        EXPECT_NE(error.find(reason), std::string::npos) << "error was: " << error;
    }
}

}  // namespace
