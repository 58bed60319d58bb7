#pragma once

#include <vector>

#include "platform/tween/Tween.h"

namespace Engine {

/// A timeline of tweens: each part begins at its place on the sequence's clock (plus its own delay).
/// The sequence belongs to every target of its parts and ends silently when any of them is destroyed.
class SequenceTween : public Tween {
public:
    SequenceTween() : Tween(TweenTarget(), 0) { ease = Ease::Linear; }

    void Append(Tween& part);
    void Join(Tween& part);
    void AppendInterval(float seconds);
    void Insert(float at, Tween& part);

    bool BelongsTo(const TweenTarget& other) const override;
    bool TargetsAlive() const override;
    void MarkDead() override;
    void Rewind() override;

protected:
    void Capture() override {}
    void Apply(float playTime, bool callbacks) override;
    void RestartLoop() override;

private:
    struct Part {
        Tween* tween;  ///< owned by the facility, alive while this sequence is
        float start;   ///< seconds on the sequence's clock
    };

    void Place(Tween& part, float at);

    std::vector<Part> parts;  ///< by start, equal starts in the order they were added
    float lastStart = 0;      ///< where the latest appended part begins, for joining
};

}  // namespace Engine
