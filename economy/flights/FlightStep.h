#pragma once

#include <limits>

namespace MainProject {

/// How far a flight factor moves in one frame of `deltaTime` game seconds for a phase of `duration`
/// seconds at `timeScale`. A phase without length ends in its first running frame; a paused frame moves
/// nothing.
inline float FlightStep(float deltaTime, float duration, float timeScale) {
    if (!(deltaTime > 0)) {
        return 0;
    }
    return duration > 0 ? deltaTime / duration * timeScale : std::numeric_limits<float>::infinity();
}

/// A time scale not above 0 (or not a number) counts as 1.
inline float FlightTimeScale(float timeScale) {
    return timeScale > 0 ? timeScale : 1.0f;
}

}  // namespace MainProject
