#include "platform/core/math/Vector3.h"

namespace Engine {
namespace {

float AngleBetweenUnit(const Vector3& a, const Vector3& b) {
    // atan2 keeps precision for tiny angles, where acos of a dot product near 1 does not.
    return Mathf::Atan2(Vector3::Cross(a, b).Magnitude(), Vector3::Dot(a, b));
}

/// Turns unit `from` by `radians` in the plane it shares with unit `towards`. Opposite or equal directions
/// share no single plane, so any perpendicular one is used.
Vector3 TurnDirection(const Vector3& from, const Vector3& towards, float radians) {
    Vector3 side = towards - from * Vector3::Dot(from, towards);
    if (side.SqrMagnitude() < 1e-12f) {
        side = Vector3::Cross(from, Vector3::Up());
        if (side.SqrMagnitude() < 1e-6f) {
            side = Vector3::Cross(from, Vector3::Right());
        }
    }
    side.Normalize();
    return from * Mathf::Cos(radians) + side * Mathf::Sin(radians);
}

}  // namespace

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    // Checked apart: atan2(0, -0) would give 180 for a zero vector.
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) {
        return 0.0f;
    }
    return AngleBetweenUnit(a, b) * Mathf::Rad2Deg;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.Magnitude();
    const float targetLength = target.Magnitude();
    if (currentLength <= 1e-5f || targetLength <= 1e-5f) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float angle = AngleBetweenUnit(from, to);
    const float step = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
    const Vector3 direction = step >= angle ? to : TurnDirection(from, to, step);
    return direction * Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    if (lengthA <= 1e-5f || lengthB <= 1e-5f) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const Vector3 direction = TurnDirection(from, to, AngleBetweenUnit(from, to) * t);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // Same spring as Mathf::SmoothDamp, on all three axes at once.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;

    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    // On or past the plane through the target, facing the way we came: land on it and stop.
    if (Dot(target - current, output - target) >= 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

}  // namespace Engine
