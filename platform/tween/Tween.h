#pragma once

#include <functional>
#include <optional>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

namespace Engine {

class SequenceTween;

/// One running tween, owned by the tween facility and reached through a `TweenHandle`. A tween plays
/// `loops` times over `duration` after `delay`; its start values are read when it begins (after the
/// delay), so a tween placed later in a sequence starts from where the earlier ones left its target.
class Tween {
public:
    Tween(TweenTarget target, float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    float delay = 0;                      ///< seconds before the tween begins, >= 0
    float duration = 0;                   ///< seconds of one play, >= 0
    int loops = 1;                        ///< plays before it completes, >= 1, or -1 for endless
    Ease ease = DEFAULT_EASE;             ///< used unless `curve` is set
    std::optional<AnimationCurve> curve;  ///< easing over 0..1 that replaces `ease`
    bool realTime = false;                ///< advanced by the real frame step instead of the game one
    std::function<void()> onComplete;     ///< after the last play; never on kill or complete
    float elapsed = 0;  ///< seconds this tween has advanced at the top level, delay included

    /// Seconds from placement to the end of the last play; endless tweens never end.
    float Length() const;

    /// Moves the tween to `time` seconds after its placement (delay included) and writes its values.
    /// True when this move finished it; the caller then runs `onComplete` if callbacks are due.
    bool GoTo(float time, bool callbacks);
    /// Jumps to the end values of the last play without any callback.
    void JumpToEnd();
    /// Back to "not begun" for the next loop of an enclosing sequence; start values are kept.
    virtual void Rewind();
    bool IsFinished() const { return finished; }

    virtual bool BelongsTo(const TweenTarget& other) const { return target.Matches(other); }
    virtual bool TargetsAlive() const { return target.IsAlive(); }

    bool IsDead() const { return dead; }
    /// Marks this tween (and whatever it drives) as gone; its handle reads empty from now on.
    virtual void MarkDead() { dead = true; }
    SequenceTween* Parent() const { return parent; }
    void SetParent(SequenceTween* sequence) { parent = sequence; }

protected:
    /// Reads the start values; called once, when the tween first begins.
    virtual void Capture() = 0;
    /// Writes the values at `playTime` seconds into one play, 0..duration.
    virtual void Apply(float playTime, bool callbacks) = 0;
    /// A new play of a looping tween begins.
    virtual void RestartLoop() {}
    /// The easing applied to the played fraction 0..1.
    float Eased(float playTime) const;

    TweenTarget target;

private:
    bool captured = false;
    bool finished = false;
    bool dead = false;
    int currentLoop = 0;
    SequenceTween* parent = nullptr;
};

}  // namespace Engine
