#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace Engine {

/// Writes down the touches and keys a run was played with, as an input file (`InputScript`) that plays
/// the same run again headless. Each event is timed on the playback clock (`InputPlayback`), so taps
/// made during a pause replay during that pause. A finger's move is written only in frames where it
/// moved; before a move that follows a rest the resting point is written once more, so the replay,
/// which glides between a finger's events, keeps the finger still where it was still.
class InputRecorder {
public:
    /// A position as input files give it: fractions of the screen from its top-left.
    struct Vector2d {
        double x = 0;
        double y = 0;
    };

    /// Starts recording from the next frame on.
    InputRecorder();
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// The events so far, as the JSON array of an input file.
    const Json& Events() const { return events; }
    /// Writes the events to `file` whole; false, with an error line, when it cannot.
    bool Save(const std::filesystem::path& file) const;
    double ClockSeconds() const { return clock; }

    /// The name input files give the key ("space", "a", "f3"); empty for a key they cannot name.
    static std::string KeyName(int keyCode);

private:
    struct FingerTrack {
        Vector2d fraction;     // where the last written event put it
        double writtenAt = 0;  // clock of that event
    };

    void OnInputPhase();
    void OnFrameSampled();
    void Add(double time, const char* kind, int id, const Vector2d* fraction);

    Json events = Json::array();
    std::map<int, FingerTrack> fingers;
    double clock = 0.0;
    double previousClock = 0.0;
};

}  // namespace Engine
