/*
 * Turns the command line into a RunOptions value, or into one error message. Parse splits each
 * argument into a name and an optional value, looks the name up in the table built by Flags, and
 * lets that entry's function check the value and store it. Rules that involve several flags are
 * checked after the loop, when their order on the command line no longer matters. The result lives
 * with the caller until SetCurrent copies it into the one process-wide instance that Current
 * exposes.
 */
#include "platform/runner/RunOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

// Anything above this is a typo, not a run anyone will wait for (about 500 years of game time).
constexpr uint64_t MAX_FRAMES = uint64_t{1} << 40;
// Pixels; no display is wider, and the product with the other side must fit an int.
constexpr int MAX_WINDOW_SIDE = 16384;
// 0.1 * 60 is a hair above 6 in binary; it must still ask for 6 frames.
constexpr double SECONDS_ROUNDING_SLACK = 1e-6;

// Accepts the text only when the whole of it is one number in T's range. from_chars skips no
// blanks and takes no plus sign, and for an unsigned T no minus sign, so "12", "0" and "007" pass
// while "12a", " 12", "+12" and an empty text give nothing.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// Fractions and exponents are fine ("2.5", "1e3"), but from_chars also reads "inf" and "nan".
// Those are refused here because the range checks of the caller could not catch a NaN: every
// comparison with it is false.
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc() || at != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// "1280x720" into its two sides.
bool ParseWindow(std::string_view text, int& width, int& height) {
    // The split is at the first 'x', so in "1280x720x2" the second half is "720x2", which
    // ParseInteger refuses. A missing side, as in "1280x", fails there as an empty text.
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    const auto w = ParseInteger<int>(text.substr(0, cross));
    const auto h = ParseInteger<int>(text.substr(cross + 1));
    // With both sides at the limit the area is 16384 * 16384 = 268435456 pixels, well inside an
    // int.
    if (!w || !h || *w < 1 || *h < 1 || *w > MAX_WINDOW_SIDE || *h > MAX_WINDOW_SIDE) {
        return false;
    }
    // The outputs are written only once both sides have passed, so a refused value leaves the
    // caller's size as it was.
    width = *w;
    height = *h;
    return true;
}

// One row of the option table. Parse reads takesValue to decide whether to consume a value before
// it calls apply; for a switch, apply receives an empty view. The value view points into argv, so
// anything that must outlive the call is copied into the options.
struct Flag {
    std::string_view name;
    bool takesValue;
    /// Applies the value; false, with `error` saying why, when it is not acceptable.
    std::function<bool(RunOptions&, std::string_view value, std::string& error)> apply;
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A switch can only turn its member on, so repeating it changes nothing and no argument turns it
// off again.
Flag Switch(std::string_view name, bool RunOptions::*member) {
    return {name, false, [member](RunOptions& o, std::string_view, std::string&) {
                o.*member = true;
                return true;
            }};
}

// Any non-empty text is taken as a path here; whether the file or folder exists is not checked
// while parsing.
Flag PathFlag(std::string_view name, std::filesystem::path RunOptions::*member) {
    return {name, true, [member](RunOptions& o, std::string_view value, std::string&) {
                o.*member = value;
                return true;
            }};
}

// The table is built on the first call and never changes afterwards, so the pointer Parse keeps to
// an entry stays valid. Names must be unique, because the search in Parse runs to the end and
// would take the last match.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        Switch("--headless", &RunOptions::Headless),
        Switch("--fullscreen", &RunOptions::Fullscreen),
        Switch("--help", &RunOptions::Help),
        {"--frames", true,
         [](RunOptions& o, std::string_view value, std::string& error) {
             const auto frames = ParseInteger<uint64_t>(value);
             if (!frames || *frames > MAX_FRAMES) {
                 error = "--frames needs a whole number of frames, 0 or more, got " + Quoted(value);
                 return false;
             }
             o.Frames = *frames;
             return true;
         }},
        {"--seconds", true,
         [](RunOptions& o, std::string_view value, std::string& error) {
             const auto seconds = ParseSeconds(value);
             // The frame limit expressed in seconds: 2^40 / 60, about 1.8e10. Checking before the
             // multiplication keeps the later cast to uint64_t within range.
             const double maxSeconds = static_cast<double>(MAX_FRAMES) / RunOptions::FRAMES_PER_SECOND;
             if (!seconds || *seconds < 0 || *seconds > maxSeconds) {
                 error = "--seconds needs a number of seconds, 0 or more, got " + Quoted(value);
                 return false;
             }
             // Partial frames round up: 0.5 s is 30 frames, 0.51 s is 30.6 and becomes 31. The
             // slack is taken off before ceil, so a product barely above a whole number does not
             // gain a frame. For 0 s the argument is slightly negative, and the next line turns
             // the result into 0 frames.
             const double frames =
                 std::ceil(*seconds * RunOptions::FRAMES_PER_SECOND - SECONDS_ROUNDING_SLACK);
             o.Frames = frames <= 0 ? 0 : static_cast<uint64_t>(frames);
             return true;
         }},
        {"--level", true,
         [](RunOptions& o, std::string_view value, std::string&) {
             o.Level = value;
             return true;
         }},
        PathFlag("--input", &RunOptions::InputFile),
        {"--seed", true,
         [](RunOptions& o, std::string_view value, std::string& error) {
             const auto seed = ParseInteger<uint32_t>(value);
             if (!seed) {
                 error = "--seed needs a whole number from 0 to 4294967295, got " + Quoted(value);
                 return false;
             }
             o.Seed = *seed;
             return true;
         }},
        PathFlag("--data-dir", &RunOptions::DataDir),
        PathFlag("--report", &RunOptions::ReportFile),
        PathFlag("--screenshot", &RunOptions::ScreenshotFile),
        {"--at", true,
         [](RunOptions& o, std::string_view value, std::string& error) {
             const auto frame = ParseInteger<uint64_t>(value);
             if (!frame || *frame > MAX_FRAMES) {
                 error = "--at needs a frame number, 0 or more, got " + Quoted(value);
                 return false;
             }
             o.ScreenshotFrame = *frame;
             return true;
         }},
        {"--window", true,
         [](RunOptions& o, std::string_view value, std::string& error) {
             if (!ParseWindow(value, o.WindowWidth, o.WindowHeight)) {
                 error = "--window needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(MAX_WINDOW_SIDE) +
                         " each), got " + Quoted(value);
                 return false;
             }
             return true;
         }},
        PathFlag("--content", &RunOptions::ContentDir),
        PathFlag("--record-input", &RunOptions::RecordInputFile),
        Switch("--autoplay", &RunOptions::Autoplay),
    };
    return flags;
}

// A function-local static, so it exists from first use whatever the order of static
// initialisation. SetCurrent assigns into this same object, so a reference obtained earlier from
// Current sees the new values.
RunOptions& CurrentOptions() {
    static RunOptions current;
    return current;
}

}  // namespace

// Stops at the first problem and returns nothing, so a half-filled result never reaches the
// caller. A flag given twice is applied twice and the later value wins. Seeing --help does not end
// the parsing: the remaining arguments must still be valid.
std::optional<RunOptions> RunOptions::Parse(int argc, char** argv, std::string& error) {
    RunOptions options;
    bool sawFrames = false;
    bool sawSeconds = false;
    bool sawWindow = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // Only the first '=' separates, so "--level=a=b" gives the value "a=b". Without one,
        // equals is npos and substr returns the whole argument as the name.
        const size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const Flag* flag = nullptr;
        for (const Flag& candidate : Flags()) {
            if (candidate.name == name) {
                flag = &candidate;
            }
        }
        if (flag == nullptr) {
            error = argument.starts_with("-") ? "unknown option " + Quoted(name)
                                              : "unexpected argument " + Quoted(argument);
            return std::nullopt;
        }

        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!flag->takesValue) {
                error = std::string(name) + " takes no value";
                return std::nullopt;
            }
            value = argument.substr(equals + 1);
        } else if (flag->takesValue) {
            // A flag right after a flag means its value was forgotten, not a file named "--frames".
            if (index + 1 >= argc || std::string_view(argv[index + 1]).starts_with("--")) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            // Advances the loop index too, so the value is not read again as an argument of its
            // own. A single dash is let through: "--seed -5" reaches the seed parser, which
            // refuses it with its own message.
            value = argv[++index];
        }
        // Catches both "--input=" and an empty next argument, so no apply function of a value flag
        // ever sees an empty text.
        if (flag->takesValue && value.empty()) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }

        if (!flag->apply(options, value, error)) {
            return std::nullopt;
        }
        // Remembered apart from the options, because the stored values cannot tell: --frames and
        // --seconds both fill Frames, and --window 1280x720 stores exactly the defaults.
        sawFrames = sawFrames || name == "--frames";
        sawSeconds = sawSeconds || name == "--seconds";
        sawWindow = sawWindow || name == "--window" || name == "--fullscreen";
    }

    if (sawFrames && sawSeconds) {
        error = "give either --frames or --seconds, not both";
        return std::nullopt;
    }
    // A recording replays headless, which runs at the default size and the fixed step.
    if (!options.RecordInputFile.empty() && options.Headless) {
        error = "--record-input records what is played in the window; leave out --headless";
        return std::nullopt;
    }
    if (!options.RecordInputFile.empty() && sawWindow) {
        error = "--record-input records at the default window size; leave out --window and --fullscreen";
        return std::nullopt;
    }
    // ScreenshotFrame is optional so that an explicit "--at 0" is still noticed here.
    if (options.ScreenshotFrame && options.ScreenshotFile.empty()) {
        error = "--at needs --screenshot FILE";
        return std::nullopt;
    }
    return options;
}

const char* RunOptions::Usage() {
    return "usage: townhold [options]\n"
           "  --headless          run without a window, a fixed 1/60 s a frame\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time (ceil(S * 60) frames)\n"
           "  --level NAME        open the named level\n"
           "  --input FILE        play back an input script (JSON array of events)\n"
           "  --seed N            seed of the random stream, 0 to 4294967295 (default 0)\n"
           "  --data-dir DIR      the player's data folder (settings, saves)\n"
           "  --report FILE       write a JSON report of the run at its end\n"
           "  --screenshot FILE   save a screenshot, after the last frame unless --at is given\n"
           "  --at FRAME          the frame of the screenshot (0-based)\n"
           "  --window WxH        window size in pixels (default 1280x720)\n"
           "  --fullscreen        fill the screen\n"
           "  --content DIR       where the game's content folder is\n"
           "  --record-input FILE write the touches and keys played in the window as an input file\n"
           "                      (the run steps a fixed 1/60 s a frame, as a headless replay does)\n"
           "  --autoplay          test aid: the game plays the level through touches until the next\n"
           "                      level has loaded (headless: then the run ends)\n"
           "  --help              print this text\n"
           "Headless without --frames or --seconds runs until the game quits.\n";
}

const RunOptions& RunOptions::Current() {
    return CurrentOptions();
}

void RunOptions::SetCurrent(RunOptions options) {
    CurrentOptions() = std::move(options);
}

}  // namespace Engine
