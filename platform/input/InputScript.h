#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/input/Input.h"

namespace Engine {

/// Plays back a recorded or hand-written input file (`--input FILE`): a JSON array of events such as
/// `{"time": 1.5, "kind": "down", "id": 0, "x": 0.2, "y": 0.8}` or `{"time": 2, "kind": "key-down",
/// "key": "space"}`. Times are game seconds from the start of the run; x and y are fractions of the screen
/// from its top-left corner. Between two events of one finger the finger glides in a straight line, so a
/// drag needs only its end points.
class InputScript {
public:
    /// Nothing, with one error line, if the file cannot be read or is not a JSON array.
    static std::optional<InputScript> LoadFile(const std::filesystem::path& path);
    /// `sourceName` names the input in error lines. Bad events are reported and skipped.
    static std::optional<InputScript> Parse(std::string_view json, std::string_view sourceName);

    /// Called once per frame, before `Input::BeginFrame`, with the current game time in seconds: feeds
    /// every event whose time has come and moves the fingers that are down along their paths.
    void Apply(double gameTime);
    /// Every event has been fed.
    bool Finished() const;

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp };

    struct Event {
        double time = 0.0;  ///< Game seconds.
        Kind kind = Kind::Down;
        int id = 0;                ///< Finger id (finger kinds).
        bool hasPosition = false;  ///< Always for down and move; optional for up.
        Vector2 fraction;          ///< 0..1 of the screen from its top-left.
        KeyCode key = KeyCode::None;
        std::optional<std::size_t> next;  ///< The same finger's next event that has a position.
    };

    void Feed(const Event& event);

    std::vector<Event> events;
    std::size_t cursor = 0;
    std::map<int, std::size_t> fingersDown;  ///< Finger id to its last fed event.
};

}  // namespace Engine
