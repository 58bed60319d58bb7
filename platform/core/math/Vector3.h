#pragma once

#include "platform/core/math/Mathf.h"
#include "platform/core/math/Vector2.h"

namespace Engine {

/// A 3D point or direction in float32. World axes are left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0;  ///< x component (right), any unit, any finite value
    float y = 0;  ///< y component (up), any unit, any finite value
    float z = 0;  ///< z component (forward), any unit, any finite value

    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// A 2D vector on the z = 0 plane.
    Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    /// Drops z; a named call so that losing it is never silent.
    Vector2 ToVector2() const { return {x, y}; }

    static Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }

    /// Index 0 is x, 1 is y, 2 is z; any other index reads x rather than memory outside the vector.
    float& operator[](int i) { return i == 1 ? y : (i == 2 ? z : x); }
    const float& operator[](int i) const { return i == 1 ? y : (i == 2 ? z : x); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    /// Unit-length copy; the zero vector when the length is 1e-5 or less, as there is no direction to keep.
    Vector3 Normalized() const {
        const float length = Magnitude();
        return length > 1e-5f ? Vector3(x / length, y / length, z / length) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }

    /// Tolerant: closer than 1e-5, so rounding noise still compares equal. ExactlyEqual is bitwise-strict.
    bool operator==(const Vector3& o) const { return (*this - o).SqrMagnitude() < 1e-5f * 1e-5f; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    static bool ExactlyEqual(const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// With our left-handed axes Cross(Up, Forward) is Right.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

    /// Steps towards `target` by at most `maxDistanceDelta`, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 diff = target - current;
        const float sqrDistance = diff.SqrMagnitude();
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + diff * (maxDistanceDelta / Mathf::Sqrt(sqrDistance));
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqrLength = v.SqrMagnitude();
        if (sqrLength > maxLength * maxLength) {
            return v * (maxLength / Mathf::Sqrt(sqrLength));
        }
        return v;
    }

    /// The part of `v` along `onNormal` (any length); zero for a zero normal.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqrLength = Dot(onNormal, onNormal);
        if (sqrLength < std::numeric_limits<float>::min()) {
            return Zero();
        }
        return onNormal * (Dot(v, onNormal) / sqrLength);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    /// Mirrors `direction` off a surface with unit `normal`.
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }

    /// Unsigned angle in degrees, [0, 180]; 0 when either vector is too short to have a direction.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle in degrees, negative when Cross(from, to) points against `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    /// Turns `current` towards `target` by at most `maxRadiansDelta` and moves its length towards the
    /// target's by at most `maxMagnitudeDelta`. A negative angle turns away, up to the opposite direction.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    /// Spherical interpolation, t clamped: the direction turns at a constant rate and the length lerps.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    /// Vector form of Mathf::SmoothDamp; the speed limit applies to the length of the motion.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
};

inline Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace Engine
