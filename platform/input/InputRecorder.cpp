/*
 * Records the touches and keys the game sees, as timed events that can be saved as an input file.
 * In the input phase it advances a clock; in the pointer phase it compares each sampled touch with
 * the track kept for that finger and appends what changed, then adds key presses and releases. The
 * clock must advance first, since the events are stamped with it. Mouse movement and mouse buttons
 * are not recorded.
 */
#include "platform/input/InputRecorder.h"

#include <array>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/math/Vector2.h"
#include "platform/input/Input.h"
#include "platform/input/InputPlayback.h"
#include "platform/storage/Files.h"

namespace Engine {
namespace {

constexpr int FIRST_KEY = static_cast<int>(KeyCode::Space);
constexpr int LAST_KEY = static_cast<int>(KeyCode::LeftControl);

// The inverse of `KeyFromName`, made once from every name input files know.
const std::array<std::string, LAST_KEY + 1>& KeyNames() {
    static const std::array<std::string, LAST_KEY + 1> names = [] {
        std::array<std::string, LAST_KEY + 1> table;
        std::vector<std::string> candidates = {"space", "return", "escape", "backspace", "tab", "up",
                                               "down",  "left",   "right",  "shift",     "ctrl"};
        for (char c = 'a'; c <= 'z'; ++c) {
            candidates.emplace_back(1, c);
        }
        for (char c = '0'; c <= '9'; ++c) {
            candidates.emplace_back(1, c);
        }
        for (int f = 1; f <= 12; ++f) {
            candidates.push_back("f" + std::to_string(f));
        }
        for (const std::string& name : candidates) {
            if (const std::optional<KeyCode> key = KeyFromName(name)) {
                // Indexed by key code, so looking up a name is a plain array access. A code that
                // no candidate maps to keeps an empty name.
                table[static_cast<size_t>(*key)] = name;
            }
        }
        return table;
    }();
    return names;
}

// Fractions of the screen from its top-left, as input files give positions; in double, which the
// replay turns back into the very same pixels.
InputRecorder::Vector2d ToFraction(Vector2 pixels) {
    const double width = Screen::Width();
    const double height = Screen::Height();
    // A screen without a size would make the divisions below meaningless, so a default fraction is
    // returned.
    if (width <= 0 || height <= 0) {
        return InputRecorder::Vector2d{};
    }
    // The vertical axis is flipped, because input positions count from the bottom. At a height of
    // 1000, a touch at y 250 becomes 1 - 0.25 = 0.75 from the top.
    return InputRecorder::Vector2d{pixels.x / width, 1.0 - pixels.y / height};
}

}  // namespace

InputRecorder::InputRecorder() {
    FrameLoop::Phase(FramePhase::Input).Subscribe(this, [this] { OnInputPhase(); });
    // The frame's input is sampled after the input phase; the pointer phase is the first that sees it.
    FrameLoop::Phase(FramePhase::PointerEvents).Subscribe(this, [this] { OnFrameSampled(); });
}

InputRecorder::~InputRecorder() {
    // Both callbacks capture this, so they must be gone before the object is.
    FrameLoop::Phase(FramePhase::Input).UnsubscribeAll(this);
    FrameLoop::Phase(FramePhase::PointerEvents).UnsubscribeAll(this);
}

std::string InputRecorder::KeyName(int keyCode) {
    if (keyCode < FIRST_KEY || keyCode > LAST_KEY) {
        return std::string();
    }
    return KeyNames()[static_cast<size_t>(keyCode)];
}

bool InputRecorder::Save(const std::filesystem::path& file) const {
    std::string text = "[\n";
    for (size_t i = 0; i < events.size(); ++i) {
        // Each event takes one line, with a comma after all but the last, which keeps the text a
        // valid JSON array. With no events it is just the two brackets.
        text += "  " + events[i].dump() + (i + 1 < events.size() ? ",\n" : "\n");
    }
    text += "]\n";
    if (!Files::WriteText(file, text)) {
        Log::Error("[InputRecorder] Could not write the recorded input to " + file.string());
        return false;
    }
    return true;
}

void InputRecorder::OnInputPhase() {
    // The same sum the playback makes, so a recorded time is met in the same frame on replay.
    previousClock = clock;
    clock += InputPlayback::ClockStep(Time::RealDeltaTime());
}

void InputRecorder::OnFrameSampled() {
    for (int index = 0; index < Input::TouchCount(); ++index) {
        const Touch touch = Input::GetTouch(index);
        const Vector2d fraction = ToFraction(touch.position);
        auto found = fingers.find(touch.fingerId);
        // A finger already down when recording started has no track yet, so it also begins with a
        // down, at the place where it is now.
        if (touch.phase == TouchPhase::Began || found == fingers.end()) {
            Add(clock, "down", touch.fingerId, &fraction);
            fingers[touch.fingerId] = FingerTrack{fraction, clock};
            continue;
        }
        FingerTrack& track = found->second;
        const bool moved = fraction.x != track.fraction.x || fraction.y != track.fraction.y;
        // A resting finger writes nothing, so its old place is written once more at the previous
        // frame's time before it moves. Down at 1.0, still until 2.0 and moved at 2.1 gives a move
        // at 2.0 to the old place, then one at 2.1 to the new. If it also moved in the previous
        // frame, writtenAt equals previousClock and the extra event is left out.
        if (moved && track.writtenAt < previousClock) {
            Add(previousClock, "move", touch.fingerId, &track.fraction);
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // The up carries the final position, so movement in the lifting frame needs no move of
            // its own.
            Add(clock, "up", touch.fingerId, &fraction);
            // Dropping the track lets the id start afresh. Touches are listed in the order they
            // went down, so an ending touch is handled before a new one that reuses its id in the
            // same frame.
            fingers.erase(found);
        } else if (moved) {
            Add(clock, "move", touch.fingerId, &fraction);
            track.fraction = fraction;
            track.writtenAt = clock;
        }
    }
    for (int key = FIRST_KEY; key <= LAST_KEY; ++key) {
        const auto code = static_cast<KeyCode>(key);
        // A press and release within one frame shows both; the replay needs both, in that order.
        for (const bool down : {true, false}) {
            // Keys without a name are skipped, since the event identifies its key by name alone.
            if ((down ? Input::GetKeyDown(code) : Input::GetKeyUp(code)) && !KeyName(key).empty()) {
                events.push_back(
                    {{"time", clock}, {"kind", down ? "key-down" : "key-up"}, {"key", KeyName(key)}});
            }
        }
    }
}

// The fraction is copied into the event, so the pointer need only be valid during the call; null
// leaves out x and y.
void InputRecorder::Add(double time, const char* kind, int id, const Vector2d* fraction) {
    Json event = {{"time", time}, {"kind", kind}, {"id", id}};
    if (fraction != nullptr) {
        event["x"] = fraction->x;
        event["y"] = fraction->y;
    }
    events.push_back(std::move(event));
}

}  // namespace Engine
