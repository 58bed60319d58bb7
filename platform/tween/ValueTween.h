/*
 * Moves a single value of type T from a start read through a getter to a fixed goal written
 * through a setter. Capture stores the start and Apply blends from it, so Capture has to run
 * first. The Interpolate overloads supply the blend for each type.
 */
#pragma once

#include <functional>

#include "platform/core/math/Color.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {

namespace TweenDetail {
// None of the blends clamps `t`, so an easing may overshoot: from 0 to 10, a factor of 1.1 gives
// 11.
inline float Interpolate(float a, float b, float t) {
    return Mathf::LerpUnclamped(a, b, t);
}
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
/// Rotations turn the shortest way.
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}
}  // namespace TweenDetail

/// Drives one value from where it is when the tween begins to `to`, through a getter and a setter.
template <class T>
class ValueTween : public Tween {
public:
    ValueTween(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T to,
               float duration)
        : Tween(target, duration), getter(std::move(getter)), setter(std::move(setter)), to(to) {}

protected:
    // Without a getter the start is T{}, which is 0 for a float.
    void Capture() override { from = getter ? getter() : T{}; }
    // Computes the value from `from` and `to` each time instead of adding steps, so no error
    // builds up over frames.
    void Apply(float playTime, bool) override {
        if (setter) {
            setter(TweenDetail::Interpolate(from, to, Eased(playTime)));
        }
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{};
    T to;
};

}  // namespace Engine
