#pragma once

#include <climits>
#include <cmath>
#include <limits>

namespace Engine {

/// Scalar helpers for float32 game math. Angles are in degrees unless a name says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal), not a tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    /// 1 for zero and positive values, -1 otherwise.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static float Clamp(float v, float min, float max) {
        if (v < min) {
            return min;
        }
        if (v > max) {
            return max;
        }
        return v;
    }
    static int Clamp(int v, int min, int max) {
        if (v < min) {
            return min;
        }
        if (v > max) {
            return max;
        }
        return v;
    }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where `v` lies between `a` and `b`, clamped to [0, 1]; 0 when the range is empty.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

    /// Steps towards `target` by at most `maxDelta`, never past it.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }

    /// Wraps `t` into [0, length]; 0 for a non-positive length.
    static float Repeat(float t, float length) {
        if (!(length > 0.0f)) {
            return 0.0f;
        }
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// Bounces `t` between 0 and `length`.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    /// Shortest signed step from `current` to `target`, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
    /// Lerp along the shortest way round the circle, t clamped.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        return MoveTowards(current, current + delta, maxDelta);
    }

    /// Hermite ease between `from` and `to`, t clamped.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return to * t + from * (1.0f - t);
    }

    /// Critically damped spring towards `target` that reaches it in about `smoothTime` seconds, moves no
    /// faster than `maxSpeed` units per second and never overshoots. `velocity` carries the state between
    /// calls. A non-positive `deltaTime` leaves everything unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// SmoothDamp on angles in degrees, the short way round.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    /// Equal within a relative tolerance of 1e-6, with a tiny absolute floor near zero.
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    /// Rounds to the nearest integer, halves to the even one.
    static float Round(float v) {
        const float down = std::floor(v);
        const float rest = v - down;
        if (rest > 0.5f) {
            return down + 1.0f;
        }
        if (rest < 0.5f) {
            return down;
        }
        return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
    }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static int RoundToInt(float v) { return ToIntSaturated(Round(v)); }
    static int FloorToInt(float v) { return ToIntSaturated(std::floor(v)); }
    static int CeilToInt(float v) { return ToIntSaturated(std::ceil(v)); }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    /// Input clamped to [-1, 1] so rounding noise never yields NaN.
    static float Asin(float v) { return std::asin(Clamp(v, -1.0f, 1.0f)); }
    static float Acos(float v) { return std::acos(Clamp(v, -1.0f, 1.0f)); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float base, float exponent) { return std::pow(base, exponent); }
    static float Exp(float v) { return std::exp(v); }
    /// Natural logarithm.
    static float Log(float v) { return std::log(v); }

private:
    // A float outside the int range (or NaN) must not reach a cast: that is undefined behaviour.
    static int ToIntSaturated(float v) {
        if (std::isnan(v)) {
            return 0;
        }
        if (v >= 2147483648.0f) {
            return INT_MAX;
        }
        if (v < -2147483648.0f) {
            return INT_MIN;
        }
        return static_cast<int>(v);
    }
};

}  // namespace Engine
