#pragma once

#include "platform/core/math/Mathf.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

/// Four floats: homogeneous points (w = 1), directions (w = 0) and clip-space positions.
struct Vector4 {
    float x = 0;  ///< x component, any unit, any finite value
    float y = 0;  ///< y component, any unit, any finite value
    float z = 0;  ///< z component, any unit, any finite value
    float w = 0;  ///< w component: 1 for points, 0 for directions, clip depth after projection

    Vector4() = default;
    Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    /// Drops w without dividing by it.
    Vector3 ToVector3() const { return {x, y, z}; }

    /// Index 0..3 is x..w; any other index reads x rather than memory outside the vector.
    float& operator[](int i) { return i == 1 ? y : (i == 2 ? z : (i == 3 ? w : x)); }
    const float& operator[](int i) const { return i == 1 ? y : (i == 2 ? z : (i == 3 ? w : x)); }

    float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }

    Vector4 operator-() const { return {-x, -y, -z, -w}; }
    Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    Vector4& operator*=(float s) { return *this = *this * s; }
    Vector4& operator/=(float s) { return *this = *this / s; }

    /// Tolerant like Vector3: closer than 1e-5.
    bool operator==(const Vector4& o) const { return (*this - o).SqrMagnitude() < 1e-5f * 1e-5f; }
    bool operator!=(const Vector4& o) const { return !(*this == o); }
    static bool ExactlyEqual(const Vector4& a, const Vector4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    static float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
};

inline Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}

}  // namespace Engine
