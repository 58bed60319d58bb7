/*
 * Provides geometry helpers for headings, sector and range tests, turns and random spread, plus
 * conversions between clock times and milliseconds. Angles are passed in degrees and converted to
 * radians just before the trigonometric calls. Headings and circle points run from +Z toward +X,
 * whereas the 2D Rotate turns x toward y, which is the opposite sense once ToGround has put world
 * z in y. The sector test is unaffected because it tries both edges.
 */
#include "frame/helpers/MathHelper.h"

#include "platform/core/Random.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"

namespace Helpers {

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

Vector2 ToGround(Vector3 v) {
    return {v.x, v.z};
}

Vector2 NormalizedOrZero(Vector2 v) {
    const float length = v.Magnitude();
    // A near-zero vector gives zero instead of being divided by a tiny length.
    return length < MIN_DIRECTION_LENGTH ? Vector2::Zero() : v / length;
}

}  // namespace

// The angle between the vectors has no sign, so the vertical part of the cross product supplies
// the side. For a direction along -X the angle is 90 and the cross product points down, giving -90
// and then 270.
float MathHelper::Get360Angle(Vector3 direction) {
    const float angle = Vector3::Angle(direction, Vector3::Forward());
    const bool clockwise = Vector3::Dot(Vector3::Up(), Vector3::Cross(Vector3::Forward(), direction)) >= 0.0f;
    float heading = clockwise ? angle : -angle;
    if (heading < 0.0f) {
        heading += 360.0f;
    }
    // A tiny negative heading rounds up to exactly 360, which is the same heading as 0.
    return heading >= 360.0f ? 0.0f : heading;
}

bool MathHelper::IntersectSectorAndCircle(Vector3 sectorPos, Vector3 sectorDir, float sectorRadius,
                                          float sectorAngle, Vector3 circlePos, float circleRadius) {
    // Height counts only in this reach test; everything after it works on the ground plane. A
    // circle far above the sector is therefore rejected even when the two overlap seen from above.
    if (Vector3::Distance(sectorPos, circlePos) > sectorRadius + circleRadius) {
        return false;
    }
    return IntersectSectorAndCircle2D(ToGround(sectorPos), ToGround(sectorDir), sectorRadius, sectorAngle,
                                      ToGround(circlePos), circleRadius);
}

bool MathHelper::IntersectSectorAndCircle2D(Vector2 sectorPoint, Vector2 sectorDir, float sectorRadius,
                                            float sectorAngle, Vector2 circlePoint, float circleRadius) {
    if (Vector2::Distance(sectorPoint, circlePoint) > sectorRadius + circleRadius) {
        return false;
    }
    if (sectorAngle >= 360.0f) {
        return true;
    }
    // The sector angle is the full opening: 90 covers 45 degrees to each side of the direction.
    const float halfAngle = sectorAngle / 2.0f;
    if (halfAngle >= Vector2::Angle(sectorDir, circlePoint - sectorPoint)) {
        return true;
    }
    // Once the circle's centre is outside the opening, the nearest point of the sector lies on one
    // of its two straight edges, so testing those segments is enough and the arc needs no test.
    const Vector2 reach = NormalizedOrZero(sectorDir) * sectorRadius;
    const Vector2 leftEdge = sectorPoint + Rotate(reach, halfAngle);
    const Vector2 rightEdge = sectorPoint + Rotate(reach, -halfAngle);
    return IntersectCircleLine(circlePoint, circleRadius, sectorPoint, leftEdge) ||
           IntersectCircleLine(circlePoint, circleRadius, sectorPoint, rightEdge);
}

// Finds where the segment p1 + t * d comes nearest to the centre, at t = -ad / dd, and compares
// that distance with the radius. Merely touching the circle does not count as a hit.
bool MathHelper::IntersectCircleLine(Vector2 center, float radius, Vector2 p1, Vector2 p2) {
    const Vector2 a = p1 - center;
    const Vector2 d = p2 - p1;
    const float ad = Vector2::Dot(a, d);
    const float sqrRadius = radius * radius;
    // The segment leads away from the centre, so p1 is its nearest point.
    if (ad > 0.0f) {
        return a.SqrMagnitude() < sqrRadius;
    }
    const float dd = d.SqrMagnitude();
    // This means t < 1, so the nearest point lies within the segment. The discriminant below
    // avoids a division: for centre (0, 0), radius 1 and a segment from (-2, 0.5) to (2, 0.5) it
    // is 3.25 * 64 - 256 = -48, a hit.
    if (2.0f * dd > -2.0f * ad) {
        return (a.SqrMagnitude() - sqrRadius) * 4.0f * dd - (2.0f * ad) * (2.0f * ad) < 0.0f;
    }
    // The nearest point is p2. A segment of zero length also ends here, as ad and dd are both 0.
    return (p2 - center).SqrMagnitude() < sqrRadius;
}

float MathHelper::Distance(Vector3 from, Vector3 to, bool is2D) {
    return Mathf::Sqrt(is2D ? SqrDistance2D(from, to) : SqrDistance(from, to));
}

float MathHelper::SqrDistance(Vector3 from, Vector3 to) {
    return (to - from).SqrMagnitude();
}

float MathHelper::SqrDistance2D(Vector3 from, Vector3 to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    return dx * dx + dz * dz;
}

bool MathHelper::IsPointInsideDistance(Vector3 start, Vector3 end, float distance, float height) {
    // A height of 0 or less switches the vertical limit off.
    if (height > 0.0f && Mathf::Abs(end.y - start.y) >= height) {
        return false;
    }
    return SqrDistance(start, end) <= distance * distance;
}

bool MathHelper::IsPointInsideDistance2D(Vector3 start, Vector3 end, float distance, float height) {
    if (height > 0.0f && Mathf::Abs(end.y - start.y) >= height) {
        return false;
    }
    return SqrDistance2D(start, end) <= distance * distance;
}

bool MathHelper::IsPointOutsideDistance(Vector3 start, Vector3 end, float distance, float height) {
    // A vertical difference of exactly the height limit is neither inside nor outside, so this
    // test cannot be replaced by negating IsPointInsideDistance.
    return (height > 0.0f && Mathf::Abs(end.y - start.y) > height) ||
           SqrDistance(start, end) > distance * distance;
}

bool MathHelper::IsPointOutsideDistance2D(Vector3 start, Vector3 end, float distance, float height) {
    return (height > 0.0f && Mathf::Abs(end.y - start.y) > height) ||
           SqrDistance2D(start, end) > distance * distance;
}

// A power of 0 or less gives 1. The product has to fit in an int, since signed overflow is
// undefined.
int MathHelper::Power(int n, int power) {
    int result = 1;
    for (int i = 0; i < power; ++i) {
        result *= n;
    }
    return result;
}

// Measures the angle between the projections on the plane across the axis, then takes the sign
// from the cross product: from +Z to +X around up is +90, the reverse is -90.
float MathHelper::AngleAroundAxis(Vector3 a, Vector3 b, Vector3 axis) {
    const Vector3 onPlaneA = Vector3::ProjectOnPlane(a, axis);
    const Vector3 onPlaneB = Vector3::ProjectOnPlane(b, axis);
    const float angle = Vector3::Angle(onPlaneA, onPlaneB);
    return Vector3::Dot(axis, Vector3::Cross(a, b)) < 0.0f ? -angle : angle;
}

// Gives -180 to 180, so -X is -90 here where Get360Angle returns 270.
float MathHelper::HorizontalAngle(Vector3 direction) {
    return Mathf::Atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

Vector2 MathHelper::Rotate(Vector2 v, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const float sin = Mathf::Sin(radians);
    const float cos = Mathf::Cos(radians);
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Vector3 MathHelper::GetPointInCircle(Vector3 center, float radius, float angle) {
    const float radians = angle * Mathf::Deg2Rad;
    return center + Vector3(Mathf::Sin(radians), 0.0f, Mathf::Cos(radians)) * radius;
}

Vector3 MathHelper::AddAngeToVector(Vector3 direction, float angle) {
    return Engine::Quaternion::AngleAxis(angle, Vector3::Up()) * direction;
}

// The distance is not limited to the gap between the points, so a larger one lands beyond the
// target.
Vector3 MathHelper::GetPointBetweenVector3(Vector3 from, Vector3 to, float distance) {
    return from + (to - from).Normalized() * distance;
}

Vector3 MathHelper::DirectionLerp(Vector3 from, Vector3 to, float factor) {
    // In the first half of the blend, a turn of 90 degrees or more is made around the up axis, so
    // the direction swings round sideways; Slerp has no definite plane to turn in when the vectors
    // are opposite. A turn of 120 degrees with factor 0.25 rotates by 30.
    if (factor <= 0.5f && !IsZero(from) && !IsZero(to)) {
        const float angle = AngleAroundAxis(from, to, Vector3::Up());
        if (Mathf::Abs(angle) >= 90.0f) {
            return AddAngeToVector(from, angle * factor);
        }
    }
    return Vector3::Slerp(from, to, factor);
}

Vector3 MathHelper::SpreadHoriontal(Vector3 direaction, float spreadAngel) {
    if (spreadAngel <= 0.0f) {
        return direaction;
    }
    const float angle = Engine::Random::Range(0.0f, spreadAngel);
    // The side is drawn separately from the size, so a spread of 10 turns the direction by up to
    // 10 degrees either way.
    const float side = Engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    return AddAngeToVector(direaction, angle * side);
}

std::chrono::system_clock::time_point MathHelper::ToDateTimeFromJavaMilliseconds(int64_t milliseconds) {
    // Both conversions rely on system_clock counting from the Unix epoch, which C++20 guarantees.
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
}

int64_t MathHelper::ToJavaScriptMilliseconds(std::chrono::system_clock::time_point time) {
    // The cast truncates toward zero, so 1.9 ms after the epoch becomes 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace Helpers
