#pragma once

#include "platform/core/math/Mathf.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

/// A half-line from `origin` along `direction`.
struct Ray {
    Vector3 origin;                          ///< start point, world units
    Vector3 direction = Vector3::Forward();  ///< unit length, or zero when built from a zero direction

    Ray() = default;
    /// `direction` may have any length; it is stored normalized.
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An infinite plane: the points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal = Vector3::Up();  ///< unit length, points to the positive side
    float distance = 0;  ///< signed offset of the plane from the origin along -normal, world units

    Plane() = default;
    /// The plane through `point` facing `normal` (any length; stored normalized).
    Plane(const Vector3& normal, const Vector3& point)
        : normal(normal.Normalized()), distance(-Vector3::Dot(this->normal, point)) {}

    /// Distance along `ray` to the plane, in `enter`. False when the ray runs parallel to the plane (enter 0)
    /// or meets it behind the origin (enter negative).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        const float offset = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = offset / along;
        return enter > 0.0f;
    }
    /// Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
};

/// An axis-aligned box.
struct Bounds {
    Vector3 center;   ///< middle of the box, world units
    Vector3 extents;  ///< half the size on each axis, world units, >= 0

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }

    /// Points on the faces count as inside.
    bool Contains(const Vector3& p) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    /// The point of the box nearest to `p`; `p` itself when inside.
    Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Min(Vector3::Max(p, Min()), Max()); }
    /// Squared distance from `p` to the box, 0 inside.
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    /// Grows the box just enough to hold `p`.
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const {
        const Vector3 lo = Min(), hi = Max();
        const Vector3 otherLo = other.Min(), otherHi = other.Max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
               lo.z <= otherHi.z && hi.z >= otherLo.z;
    }

    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
};

/// An axis-aligned 2D rectangle from its corner (x, y), the corner with the smallest coordinates.
struct Rect {
    float x = 0;       ///< left edge, any 2D unit (pixels on screen)
    float y = 0;       ///< bottom edge in world space, top edge in screen space, same unit as x
    float width = 0;   ///< size along x, >= 0
    float height = 0;  ///< size along y, >= 0

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    /// Half-open, [min, max) on both axes, so rectangles that tile a grid never both claim an edge.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

}  // namespace Engine
