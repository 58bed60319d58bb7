#pragma once

#include "frame/steps/StepSequence.h"

namespace MainProject {

/// A timed wait of a step sequence: `co_yield AiWaitForSeconds(seconds);`. It runs as a nested
/// sequence whose every step waits a frame while the game time is below `EndTime`, and ends at the
/// first step where it is not. Game time is the scaled clock, so the wait stands still in a pause.
class AiWaitForSeconds {
public:
    /// Ends `seconds` of game time after now.
    explicit AiWaitForSeconds(float seconds);

    /// Game time at which the wait is over, seconds.
    float EndTime() const { return endTime; }
    /// The game time is still below `EndTime`.
    bool KeepWaiting() const;

    /// The wait as a nested step sequence.
    operator StepSequence() const;

private:
    static StepSequence WaitUntil(float endTime);

    float endTime = 0.0f;
};

}  // namespace MainProject
