#pragma once

#include "platform/core/math/Mathf.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

/// A rotation as a unit quaternion. `a * b` rotates by b first, then by a.
struct Quaternion {
    float x = 0;  ///< vector part x, axis.x * sin(angle / 2), [-1, 1]
    float y = 0;  ///< vector part y, axis.y * sin(angle / 2), [-1, 1]
    float z = 0;  ///< vector part z, axis.z * sin(angle / 2), [-1, 1]
    float w = 1;  ///< scalar part, cos(angle / 2), [-1, 1]

    Quaternion() = default;
    Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static Quaternion Identity() { return {}; }

    /// Rotation by Euler angles in degrees: z (roll) first, then x (pitch), then y (yaw). Positive yaw turns
    /// forward towards right, positive pitch turns forward towards down.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Rotation by `degrees` about `axis` (any length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// The rotation that turns Forward onto `forward` and keeps Up as close to `up` as it can. Identity for a
    /// zero forward; when forward is parallel to up, the shortest turn from Forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    /// The shortest rotation that turns `from` onto `to`; identity if either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q);

    /// Spherical interpolation along the shorter arc, t clamped.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalized linear interpolation along the shorter arc, t clamped: cheaper than Slerp, uneven speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns `from` towards `to` by at most `maxDegreesDelta`, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    /// Angle in degrees, [0, 180], of the rotation that takes `a` to `b`.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation. At
    /// straight up or down pitch the roll is reported as 0 and folded into the yaw.
    Vector3 EulerAngles() const;
    /// Unit-length copy; identity when the quaternion is zero.
    Quaternion Normalized() const;
    /// `angle` in degrees, [0, 180], about unit `axis`. The identity gives 0 about Right.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    /// Rotates `v`; the quaternion must be unit length.
    Vector3 operator*(const Vector3& v) const {
        const Vector3 axis(x, y, z);
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * w + Vector3::Cross(axis, t);
    }
    /// Tolerant, like the vectors. q and -q are the same rotation but do not compare equal.
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace Engine
