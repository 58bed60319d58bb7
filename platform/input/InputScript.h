#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/data/EnumNames.h"
#include "platform/input/Input.h"

namespace Engine {

/// What an input file's event does; named in the file as "down", "move", "up", "key-down", "key-up".
enum class InputEventKind { Down, Move, Up, KeyDown, KeyUp };
std::span<const EnumName<InputEventKind>> EnumNamesOf(InputEventKind);

/// Plays back a recorded or hand-written input file (`--input FILE`): a JSON array of events such as
/// `{"time": 1.5, "kind": "down", "id": 0, "x": 0.2, "y": 0.8}` or `{"time": 2, "kind": "key-down",
/// "key": "space"}`. Times are seconds of the playback clock (`InputPlayback`) from the start of the run; x
/// and y are fractions of the screen from its top-left corner. Between two events of one finger the finger
/// glides in a straight line, so a drag needs only its end points.
class InputScript {
public:
    /// The largest input file played: an hour of recorded play is some 200,000 events of about 70
    /// bytes, so this leaves room for twice that.
    static constexpr std::size_t MAX_FILE_BYTES = 32u << 20;

    /// Nothing, with one error line, if the file cannot be read, is larger than `MAX_FILE_BYTES` or is
    /// not a JSON array. The file may be a pipe.
    static std::optional<InputScript> LoadFile(const std::filesystem::path& path);
    /// `sourceName` names the input in error lines. Bad events are reported and skipped, and so are
    /// fingers put down while `Input::MAX_FINGERS` are held (one line for all of them).
    static std::optional<InputScript> Parse(std::string_view json, std::string_view sourceName);

    /// Called once per frame, before `Input::BeginFrame`, with the playback clock in seconds: feeds
    /// every event whose time has come and moves the fingers that are down along their paths.
    void Apply(double gameTime);
    /// Every event has been fed.
    bool Finished() const;

private:
    using Kind = InputEventKind;

    struct Event {
        double time = 0.0;  ///< Seconds of the playback clock.
        Kind kind = Kind::Down;
        int id = 0;                ///< Finger id (finger kinds).
        bool hasPosition = false;  ///< Always for down and move; optional for up.
        double x = 0;              ///< 0..1 of the screen from its left edge.
        double y = 0;              ///< 0..1 of the screen from its top edge.
        KeyCode key = KeyCode::None;
        std::optional<std::size_t> next;  ///< The same finger's next event that has a position.
    };

    void Feed(const Event& event);

    std::vector<Event> events;
    std::size_t cursor = 0;
    std::map<int, std::size_t> fingersDown;  ///< Finger id to its last fed event.
};

}  // namespace Engine
