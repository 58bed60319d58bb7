#pragma once

#include "platform/core/math/Mathf.h"

namespace Engine {

/// A 2D point or direction in float32.
struct Vector2 {
    float x = 0;  ///< x component, any unit, any finite value
    float y = 0;  ///< y component, any unit, any finite value

    Vector2() = default;
    Vector2(float x, float y) : x(x), y(y) {}

    static Vector2 Zero() { return {0.0f, 0.0f}; }
    static Vector2 One() { return {1.0f, 1.0f}; }
    static Vector2 Up() { return {0.0f, 1.0f}; }
    static Vector2 Down() { return {0.0f, -1.0f}; }
    static Vector2 Left() { return {-1.0f, 0.0f}; }
    static Vector2 Right() { return {1.0f, 0.0f}; }

    /// Index 0 is x, 1 is y; any other index reads x rather than memory outside the vector.
    float& operator[](int i) { return i == 1 ? y : x; }
    const float& operator[](int i) const { return i == 1 ? y : x; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    /// Unit-length copy; the zero vector when the length is 1e-5 or less, as there is no direction to keep.
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > 1e-5f ? Vector2(x / length, y / length) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }

    /// Tolerant: closer than 1e-5, so rounding noise still compares equal. ExactlyEqual is bitwise-strict.
    bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < 1e-5f * 1e-5f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
    static bool ExactlyEqual(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }

    /// Steps towards `target` by at most `maxDistanceDelta`, never past it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 diff = target - current;
        const float sqrDistance = diff.SqrMagnitude();
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + diff * (maxDistanceDelta / Mathf::Sqrt(sqrDistance));
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqrLength = v.SqrMagnitude();
        if (sqrLength > maxLength * maxLength) {
            return v * (maxLength / Mathf::Sqrt(sqrLength));
        }
        return v;
    }

    /// Unsigned angle in degrees, [0, 180]; 0 when either vector is too short to have a direction.
    static float Angle(const Vector2& from, const Vector2& to) { return Mathf::Abs(SignedAngle(from, to)); }
    /// Angle in degrees, positive counter-clockwise (from +x towards +y), in [-180, 180].
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        const Vector2 a = from.Normalized();
        const Vector2 b = to.Normalized();
        // Checked apart: atan2(0, -0) would give 180 for a zero vector.
        if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) {
            return 0.0f;
        }
        // atan2 keeps precision for tiny angles, where acos of a dot product near 1 does not.
        return Mathf::Atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * Mathf::Rad2Deg;
    }

    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    /// `direction` turned 90 degrees counter-clockwise.
    static Vector2 Perpendicular(const Vector2& direction) { return {-direction.y, direction.x}; }
};

inline Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

}  // namespace Engine
