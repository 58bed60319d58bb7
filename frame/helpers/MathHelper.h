#pragma once

#include <chrono>
#include <cstdint>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Helpers {

/// Geometry of headings and sectors. Angles are in degrees; the world's up axis is y and its
/// forward axis z. The 2D forms work on the ground plane with (x, z) stored as (x, y).
struct MathHelper {
    /// Heading of a direction seen from above, clockwise from world forward: forward 0, right 90,
    /// back 180, left 270. 0 for the zero vector. Always in [0, 360).
    static float Get360Angle(Engine::Vector3 direction);

    /// Whether a horizontal circular sector overlaps a circle. The first test is a 3D reach test
    /// (the height counts), the rest is done on the ground plane.
    static bool IntersectSectorAndCircle(Engine::Vector3 sectorPos, Engine::Vector3 sectorDir,
                                         float sectorRadius, float sectorAngle, Engine::Vector3 circlePos,
                                         float circleRadius);
    static bool IntersectSectorAndCircle2D(Engine::Vector2 sectorPoint, Engine::Vector2 sectorDir,
                                           float sectorRadius, float sectorAngle, Engine::Vector2 circlePoint,
                                           float circleRadius);
    /// Whether the segment from p1 to p2 enters the circle; a segment that only touches it does not.
    static bool IntersectCircleLine(Engine::Vector2 center, float radius, Engine::Vector2 p1,
                                    Engine::Vector2 p2);

    // Small helpers kept for completeness of the toolbox.

    /// With `is2D` the height difference is ignored.
    static float Distance(Engine::Vector3 from, Engine::Vector3 to, bool is2D = false);
    static float SqrDistance(Engine::Vector3 from, Engine::Vector3 to);
    /// Over x and z.
    static float SqrDistance2D(Engine::Vector3 from, Engine::Vector3 to);
    /// False when `height` > 0 and the height difference is at least `height`; else the squared
    /// distance is at most `distance`².
    static bool IsPointInsideDistance(Engine::Vector3 start, Engine::Vector3 end, float distance,
                                      float height);
    static bool IsPointInsideDistance2D(Engine::Vector3 start, Engine::Vector3 end, float distance,
                                        float height);
    /// True when `height` > 0 and the height difference exceeds `height`, or the squared distance
    /// exceeds `distance`².
    static bool IsPointOutsideDistance(Engine::Vector3 start, Engine::Vector3 end, float distance,
                                       float height);
    static bool IsPointOutsideDistance2D(Engine::Vector3 start, Engine::Vector3 end, float distance,
                                         float height);
    static float Double(float value) { return value * 2.0f; }
    static float Half(float value) { return value / 2.0f; }
    static float Squared(float value) { return value * value; }
    /// Integer power; 1 for `power` <= 0.
    static int Power(int n, int power);
    /// Signed angle between a and b seen along `axis`, negative when axis · (a × b) < 0.
    static float AngleAroundAxis(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 axis);
    /// atan2(x, z) in degrees, in (-180, 180].
    static float HorizontalAngle(Engine::Vector3 direction);
    /// Counter-clockwise rotation in the plane.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees);
    /// center + (sin angle, 0, cos angle) × radius.
    static Engine::Vector3 GetPointInCircle(Engine::Vector3 center, float radius, float angle);
    /// The direction turned around the up axis (clockwise seen from above for positive angles).
    static Engine::Vector3 AddAngeToVector(Engine::Vector3 direction, float angle);
    /// The point `distance` from `from` toward `to`.
    static Engine::Vector3 GetPointBetweenVector3(Engine::Vector3 from, Engine::Vector3 to, float distance);
    /// Turns from one heading toward another; a wide turn in the first half stays horizontal
    /// instead of swinging through the vertical.
    static Engine::Vector3 DirectionLerp(Engine::Vector3 from, Engine::Vector3 to, float factor);
    /// The direction turned around up by a random angle in [0, spreadAngel] to a random side;
    /// unchanged for `spreadAngel` <= 0.
    static Engine::Vector3 SpreadHoriontal(Engine::Vector3 direaction, float spreadAngel);
    /// (x, 0, z).
    static Engine::Vector3 Plane(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
    /// (x, 0, y).
    static Engine::Vector3 Plane(Engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
    /// Squared length below 1e-10.
    static bool IsZero(Engine::Vector3 v) { return v.SqrMagnitude() < 0.0000000001f; }
    static std::chrono::system_clock::time_point ToDateTimeFromJavaMilliseconds(int64_t milliseconds);
    static int64_t ToJavaScriptMilliseconds(std::chrono::system_clock::time_point time);
};

}  // namespace Helpers
