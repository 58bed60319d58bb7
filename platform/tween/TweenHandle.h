#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace Engine {

class Tween;

/// A tween as its starter sees it. The handle reads empty once the tween has completed or was killed;
/// setting up an empty handle does nothing. Setters return the handle, so set-up chains:
/// `Tweens::Scale(t, Vector3::One(), 0.3f).SetEase(Ease::OutBack).OnComplete(...)`.
class TweenHandle {
public:
    TweenHandle() = default;

    /// True while the tween exists (waiting out its delay, playing, or held by a running sequence).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetEase(Ease ease) const;
    /// Easing by a curve over 0..1: its value at the played fraction is the interpolation factor.
    TweenHandle SetEase(const AnimationCurve& curve) const;
    /// Real time keeps the tween going under a pause; game time (the default) halts it.
    TweenHandle SetUpdate(bool realTime) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    /// Plays `count` times, starting over from the start values each time; -1 plays without end.
    TweenHandle SetLoops(int count) const;

    /// Stops the tween where it is, or with `complete` at its end values; no callback runs either way.
    /// A tween inside a sequence stops the whole sequence.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    bool operator==(const TweenHandle&) const = default;

protected:
    friend class Tweens;
    TweenHandle(uint32_t index, uint32_t generation) : index(index), generation(generation) {}
    Tween* Get() const;

    uint32_t index = 0;
    uint32_t generation = 0;
};

/// A sequence of tweens under construction or running. Its clock (game or real time) drives every part;
/// a part's own delay, easing, loops and completion callback still apply inside it.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    /// Places a part after everything placed so far.
    SequenceHandle Append(TweenHandle part) const;
    /// Places a part to begin with the latest appended one.
    SequenceHandle Join(TweenHandle part) const;
    /// Holds for `seconds` before whatever is appended next.
    SequenceHandle AppendInterval(float seconds) const;
    /// Places a part at `at` seconds on the sequence's clock.
    SequenceHandle Insert(float at, TweenHandle part) const;

    SequenceHandle SetDelay(float seconds) const;
    SequenceHandle SetUpdate(bool realTime) const;
    SequenceHandle OnComplete(std::function<void()> callback) const;
    SequenceHandle SetLoops(int count) const;
    /// A sequence runs its parts on its own clock; only the parts are eased.
    TweenHandle SetEase(Ease) const = delete;

private:
    friend class Tweens;
    explicit SequenceHandle(TweenHandle handle) : TweenHandle(handle) {}
};

}  // namespace Engine
