#pragma once

#include <functional>
#include <memory>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"

namespace Engine {

class Transform;

/// The tween facility. Tweens advance once per frame in the tween pass, on game time unless set to
/// real time, in the order they were started, so several tweens on one property all write and the
/// latest started one wins. A tween keeps running while its target's object is switched off or its
/// component disabled, and ends only by completing, by a kill or complete, or silently (no callback,
/// the target untouched) once its target is destroyed. Completion callbacks run in the tween pass and
/// may start tweens, switch objects off or destroy them; tweens started there first advance in the
/// next frame. Start values are read when a tween begins, after its delay.
class Tweens {
public:
    /// Local scale to `to`.
    static TweenHandle Scale(Transform& transform, Vector3 to, float duration);
    /// Uniform local scale to (to, to, to).
    static TweenHandle Scale(Transform& transform, float to, float duration);
    /// Shakes the local scale by `punch` around its start and returns to it; `vibrato` swings per
    /// second, `elasticity` 0..1 how far each swing goes back past the start. Linear unless eased.
    static TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);

    static TweenHandle Move(Transform& transform, Vector3 to, float duration);
    static TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);
    /// One axis of the world position; the other axes stay free for other tweens or code.
    static TweenHandle MoveX(Transform& transform, float to, float duration);
    static TweenHandle MoveY(Transform& transform, float to, float duration);
    static TweenHandle MoveZ(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float to, float duration);

    /// Local rotation to Euler degrees, turning the shortest way.
    static TweenHandle LocalRotate(Transform& transform, Vector3 euler, float duration);
    /// World rotation to Euler degrees, turning the shortest way.
    static TweenHandle Rotate(Transform& transform, Vector3 euler, float duration);

    /// Any value reached through a getter and a setter (anchored positions, canvas-group alpha, colours of
    /// images and materials). `target` names the owner for kill and complete; when it is an engine
    /// object the tween also ends silently once that object is destroyed.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration, TweenTarget target);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                          float duration, TweenTarget target);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                          float duration, TweenTarget target);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                          float duration, TweenTarget target);

    /// An empty sequence that starts playing in the next tween pass.
    static SequenceHandle Sequence();

    /// Stops every tween (and every sequence holding a part) of `target`, where it is or, with
    /// `complete`, at its end values. No callback runs. Returns how many were stopped.
    static int Kill(TweenTarget target, bool complete = false);
    /// Jumps every tween of `target` to its end values, without callbacks.
    static int Complete(TweenTarget target) { return Kill(target, true); }
    /// Running tweens and sequences (parts of sequences not counted on their own).
    static int ActiveCount();

    /// Subscribes the tween pass; safe to call more than once.
    static void Install();
    /// Drops every tween without writing or calling anything.
    static void Reset();

private:
    friend class TweenHandle;
    friend class SequenceHandle;

    enum class Placement { Append, Join, Insert };

    static void Update();
    static TweenHandle Add(std::unique_ptr<Tween> tween);
    static Tween* Resolve(uint32_t index, uint32_t generation);
    static void Stop(Tween& tween, bool complete);
    static void Place(const SequenceHandle& sequence, const TweenHandle& part, Placement placement, float at);
};

}  // namespace Engine
