#pragma once

#include "platform/input/InputScript.h"

namespace Engine {

/// Plays an input file during the run: at the top of every frame it advances its own clock and feeds the
/// script. The clock counts real frame time capped like the game's step but never scaled, so a pause
/// (time scale 0) does not freeze the touches scripted after it, the one that closes the pausing panel
/// included. While the game runs unpaused the clock equals game time to the bit, so files written against
/// game time play as before.
class InputPlayback {
public:
    /// Starts feeding `script` from the next frame on.
    explicit InputPlayback(InputScript script);
    ~InputPlayback();
    InputPlayback(const InputPlayback&) = delete;
    InputPlayback& operator=(const InputPlayback&) = delete;

    /// Seconds of the playback clock so far.
    double ClockSeconds() const { return clock; }
    bool Finished() const { return script.Finished(); }

    /// One frame's step of the clock: the game's capped step before the time scale.
    static float ClockStep(double realSeconds);

private:
    void OnInputPhase();

    InputScript script;
    double clock = 0.0;
};

}  // namespace Engine
