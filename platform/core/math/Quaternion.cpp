#include "platform/core/math/Quaternion.h"

namespace Engine {
namespace {

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

/// The rotation whose columns are the given orthonormal axes.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    // Divide by the largest of w, x, y, z so that no square root of a tiny number loses the sign.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float WrapDegrees(float degrees) {
    const float wrapped = Mathf::Repeat(degrees, 360.0f);
    // A tiny negative angle rounds to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    if (unit.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const Vector3 v = unit * Mathf::Sin(half);
    return {v.x, v.y, v.z, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    Vector3 right = Vector3::Cross(up.Normalized(), f);
    if (right.SqrMagnitude() < 1e-12f) {
        return FromToRotation(Vector3::Forward(), f);
    }
    right.Normalize();
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        // Opposite: any axis perpendicular to `from` gives a shortest half turn.
        Vector3 axis = Vector3::Cross(a, Vector3::Right());
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(a, Vector3::Up());
        }
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way trick: (a x b, 1 + a.b) is the rotation by twice the wanted half angle, unnormalized.
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < std::numeric_limits<float>::min()) {
        return Identity();
    }
    return Scaled({-q.x, -q.y, -q.z, q.w}, 1.0f / sqrLength);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion end = b;
    if (d < 0.0f) {
        end = Negated(b);
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly equal: the sine weights below would divide by almost zero.
        return LerpUnclamped(a, end, t);
    }
    const float theta = Mathf::Acos(d);
    const float sinTheta = Mathf::Sin(theta);
    const float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Mathf::Sin(t * theta) / sinTheta;
    return Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                      a.w * wa + end.w * wb)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion end = Dot(a, b) < 0.0f ? Negated(b) : b;
    return Quaternion(a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                      a.w + (end.w - a.w) * t)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // From the relative rotation by atan2: exact for tiny angles, where acos of the dot loses them.
    const Quaternion r = Inverse(a) * b;
    const float sinHalf = Vector3(r.x, r.y, r.z).Magnitude();
    return 2.0f * Mathf::Atan2(sinHalf, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    // Writing out y * x * z with half angles gives, up to a common scale:
    //   (w + x, y - z) = (cos + sin)(half pitch) * (cos, sin)((yaw - roll) / 2)
    //   (w - x, y + z) = (cos - sin)(half pitch) * (cos, sin)((yaw + roll) / 2)
    // Reading the angles off these pairs with atan2 stays accurate right up to straight up or down, where
    // reading them off the rotation matrix loses most of the digits.
    const float lengthA = Mathf::Sqrt((w + x) * (w + x) + (y - z) * (y - z));
    const float lengthB = Mathf::Sqrt((w - x) * (w - x) + (y + z) * (y + z));
    float halfSum = Mathf::Atan2(y + z, w - x);
    float halfDifference = Mathf::Atan2(y - z, w + x);
    // Straight down or up only yaw - roll (or yaw + roll) is defined: report roll 0 then. The pair dropped
    // has the size of the threshold, so the rotation changes by no more than that.
    const float gimbal = 1e-6f * (lengthA + lengthB);
    if (lengthB < gimbal) {
        halfSum = halfDifference;
    } else if (lengthA < gimbal) {
        halfDifference = halfSum;
    }
    const float pitch = 2.0f * Mathf::Atan2(lengthA, lengthB) - Mathf::PI * 0.5f;
    const float yaw = halfSum + halfDifference;
    const float roll = halfSum - halfDifference;
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Normalized() const {
    const float sqrLength = Dot(*this, *this);
    if (sqrLength < std::numeric_limits<float>::min()) {
        return Identity();
    }
    return Scaled(*this, 1.0f / Mathf::Sqrt(sqrLength));
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalized();
    if (q.w < 0.0f) {
        q = Negated(q);
    }
    const Vector3 v(q.x, q.y, q.z);
    const float sinHalf = v.Magnitude();
    angle = 2.0f * Mathf::Atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-7f ? v / sinHalf : Vector3::Right();
}

}  // namespace Engine
