/*
 * Drives child tweens from one clock: Place keeps them sorted by start and stretches `duration`,
 * and Apply moves each to its local time, running its completion callback when due.
 */
#include "platform/tween/SequenceTween.h"

#include <algorithm>

namespace Engine {

void SequenceTween::Place(Tween& part, float at) {
    part.SetParent(this);
    const auto position = std::upper_bound(parts.begin(), parts.end(), at,
                                           [](float start, const Part& p) { return start < p.start; });
    parts.insert(position, Part{&part, at});
    // Length is read now, so set a part's delay, duration and loops before adding it. An endless
    // part makes the sequence infinite.
    duration = std::max(duration, at + part.Length());
}

void SequenceTween::Append(Tween& part) {
    // Taken before Place extends `duration`: after a 2 s part joined by a 3 s one, the next part
    // starts at 3.
    lastStart = duration;
    Place(part, lastStart);
}

void SequenceTween::Join(Tween& part) {
    Place(part, lastStart);
}

void SequenceTween::AppendInterval(float seconds) {
    // `lastStart` stays put, so a Join after an interval still lines up with the latest appended
    // part.
    duration += std::max(0.0f, seconds);
}

void SequenceTween::Insert(float at, Tween& part) {
    Place(part, std::max(0.0f, at));
}

void SequenceTween::Apply(float playTime, bool callbacks) {
    for (const Part& part : parts) {
        if (part.tween->GoTo(playTime - part.start, callbacks) && callbacks && part.tween->onComplete) {
            // Copied so that the callback can replace or clear `onComplete` while it runs.
            const std::function<void()> done = part.tween->onComplete;
            done();
        }
        // A callback may have killed or completed this sequence.
        if (IsDead()) {
            return;
        }
    }
}

void SequenceTween::RestartLoop() {
    for (const Part& part : parts) {
        // Parts keep their captured start values, so each loop replays the same motion.
        part.tween->Rewind();
    }
}

void SequenceTween::Rewind() {
    Tween::Rewind();
    RestartLoop();
}

bool SequenceTween::BelongsTo(const TweenTarget& other) const {
    return Tween::BelongsTo(other) ||
           std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.tween->BelongsTo(other); });
}

bool SequenceTween::TargetsAlive() const {
    return std::all_of(parts.begin(), parts.end(), [](const Part& p) { return p.tween->TargetsAlive(); });
}

void SequenceTween::MarkDead() {
    Tween::MarkDead();
    for (const Part& part : parts) {
        part.tween->MarkDead();
    }
}

}  // namespace Engine
