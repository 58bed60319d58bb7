#pragma once

#include "platform/core/math/Geometry.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class Camera;
class RectTransform;

/// Conversions between screen points and interface rectangles. A null camera stands for a canvas drawn
/// over the screen, whose world space is screen pixels.
class RectTransformUtility {
public:
    /// The screen pixel of a world point seen by `camera`; without a camera the point's own x and y.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    /// The ray through a screen point: from the camera, or straight into the screen without one.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    /// Where the ray through the screen point meets the rectangle's plane; false when it does not.
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& world);
    /// The same point in the rectangle's own space (pivot at the origin); false when the plane is missed.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const Camera* camera);
};

}  // namespace Engine
