/*
 * Setters that pass through to the live tween behind a handle. Each call looks the tween up afresh
 * through Tweens::Resolve by index and generation, writes one setting, and returns a copy of the
 * handle so that calls chain even when the lookup failed. Stopping and placing parts in a sequence
 * go to Tweens, which owns the tweens and checks the request.
 */
#include "platform/tween/TweenHandle.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/Tweens.h"

namespace Engine {

Tween* TweenHandle::Get() const {
    return Tweens::Resolve(index, generation);
}

bool TweenHandle::IsActive() const {
    return Get() != nullptr;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Tween* tween = Get()) {
        // Negative delays become 0, and so does NaN, because the comparison is false for it.
        tween->delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* tween = Get()) {
        const int number = static_cast<int>(ease);
        if (number < 0 || number >= static_cast<int>(Ease::COUNT)) {
            Log::Error("Tweens: unknown ease " + std::to_string(number) + ", using the default");
            ease = DEFAULT_EASE;
        }
        tween->ease = ease;
        // Drops a curve stored by an earlier call. The curve overload leaves `ease` alone, so
        // without this both would stay set.
        tween->curve.reset();
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
    if (Tween* tween = Get()) {
        tween->curve = curve;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool realTime) const {
    if (Tween* tween = Get()) {
        tween->realTime = realTime;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Tween* tween = Get()) {
        // One callback is kept per tween; a second call replaces the first.
        tween->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count) const {
    if (Tween* tween = Get()) {
        // Every negative count becomes -1 and 0 becomes 1, so -5 gives -1, 0 gives 1 and 3 stays
        // 3.
        tween->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* tween = Get()) {
        Tweens::Stop(*tween, complete);
    }
}

SequenceHandle SequenceHandle::Append(TweenHandle part) const {
    // Place reads the time only for Insert, so the 0 here has no effect.
    Tweens::Place(*this, part, Tweens::Placement::Append, 0);
    return *this;
}

SequenceHandle SequenceHandle::Join(TweenHandle part) const {
    Tweens::Place(*this, part, Tweens::Placement::Join, 0);
    return *this;
}

SequenceHandle SequenceHandle::Insert(float at, TweenHandle part) const {
    Tweens::Place(*this, part, Tweens::Placement::Insert, at);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    // The cast yields null for an empty handle too, so one test covers both cases.
    if (auto* timeline = dynamic_cast<SequenceTween*>(Get())) {
        timeline->AppendInterval(seconds);
    }
    return *this;
}

SequenceHandle SequenceHandle::SetDelay(float seconds) const {
    // The base setter returns a plain TweenHandle; wrapping it again keeps Append and Join
    // available in the chain.
    return SequenceHandle(TweenHandle::SetDelay(seconds));
}

SequenceHandle SequenceHandle::SetUpdate(bool realTime) const {
    return SequenceHandle(TweenHandle::SetUpdate(realTime));
}

SequenceHandle SequenceHandle::OnComplete(std::function<void()> callback) const {
    return SequenceHandle(TweenHandle::OnComplete(std::move(callback)));
}

SequenceHandle SequenceHandle::SetLoops(int count) const {
    return SequenceHandle(TweenHandle::SetLoops(count));
}

}  // namespace Engine
