/*
 * Maps time since placement to a position within one play, handling delay, loops and completion,
 * while subclasses supply Capture and Apply.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

namespace Engine {

Tween::Tween(TweenTarget target, float duration) : duration(duration > 0 ? duration : 0), target(target) {}

float Tween::Length() const {
    if (loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return delay + duration * static_cast<float>(loops);
}

float Tween::Eased(float playTime) const {
    // A zero-length play counts as finished, which also avoids dividing by zero.
    const float fraction = duration > 0 ? playTime / duration : 1.0f;
    return curve ? curve->Evaluate(fraction) : EaseValue(ease, fraction);
}

bool Tween::GoTo(float time, bool callbacks) {
    if (finished || dead || time < delay) {
        return false;
    }
    if (!captured) {
        captured = true;
        Capture();
    }
    const float play = time - delay;
    const bool ended = duration <= 0 || (loops >= 0 && play >= duration * static_cast<float>(loops));
    int loop = 0;
    if (duration > 0) {
        const float plays = std::floor(play / duration);
        // The cap keeps the float-to-int conversion in range on very long runs.
        loop = plays < 1e6f ? static_cast<int>(plays) : 1000000;
        // The exact end belongs to the last play: 3 loops of 2 s at play 6 give loop 2, not 3.
        if (loops >= 0 && loop > loops - 1) {
            loop = loops - 1;
        }
    }
    // A step that skips several loops still finishes and restarts only once.
    if (loop > currentLoop) {
        // Finish the play under way so a looping sequence's parts reach their ends, then start over.
        Apply(duration, callbacks);
        // Callbacks run inside Apply may have killed this tween.
        if (dead) {
            return false;
        }
        RestartLoop();
        currentLoop = loop;
    }
    if (ended) {
        Apply(duration, callbacks);
        finished = true;
        return !dead;
    }
    Apply(play - static_cast<float>(loop) * duration, callbacks);
    return false;
}

void Tween::JumpToEnd() {
    if (finished || dead) {
        return;
    }
    if (!captured) {
        captured = true;
        Capture();
    }
    Apply(duration, false);
    finished = true;
}

void Tween::Rewind() {
    // `captured` stays set, so the next run reuses the first start values.
    finished = false;
    currentLoop = 0;
}

}  // namespace Engine
