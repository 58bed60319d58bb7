/*
 * Advances the clocks in BeginFrame, after which TakeFixedSteps turns the game time gained into
 * whole physics steps.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace Engine {

void Time::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    realDeltaTime = static_cast<float>(realSeconds);
    realTime += realSeconds;
    // Only game time is capped: at scale 1 a 0.5 s frame adds 0.5 to realTime but 1/3 to gameTime.
    const float step = std::min(static_cast<float>(realSeconds), MAXIMUM_STEP);
    deltaTime = step * timeScale;
    gameTime += deltaTime;
    ++frameCount;
}

// Leftover time waits for a later frame: at 60 fps, 0.0167 s gives no step, then 0.0333 s gives
// one.
int Time::TakeFixedSteps() {
    int steps = 0;
    // A small tolerance keeps 0.02 s steps in step with 1/60 s frames despite rounding.
    while (fixedTime + FIXED_STEP <= gameTime + 1e-7) {
        fixedTime += FIXED_STEP;
        ++steps;
    }
    return steps;
}

void Time::Reset() {
    gameTime = realTime = fixedTime = 0;
    deltaTime = realDeltaTime = 0;
    timeScale = 1;
    inFixedStep = false;
    frameCount = 0;
    targetFrameRate = -1;
}

}  // namespace Engine
