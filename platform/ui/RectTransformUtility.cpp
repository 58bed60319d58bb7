/*
 * Converts screen points to rectangle space by casting a ray onto the rectangle's plane and taking
 * the hit into local coordinates. The containment test builds on the local conversion, which
 * builds on the world one, so all three bring the rectangle's transforms up to date first. A null
 * camera means world x and y are already screen pixels.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// How far in front of an overlay rectangle a camera-less ray starts, pixels.
constexpr float OVERLAY_RAY_START = 1000.0f;

}  // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera == nullptr) {
        return {world.x, world.y};
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera == nullptr) {
        return Ray(Vector3(screenPoint.x, screenPoint.y, -OVERLAY_RAY_START), Vector3::Forward());
    }
    return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
    // The plane below is built from the world position and rotation, so these must be current
    // before they are read.
    rect.ForceUpdate();
    const Transform& transform = rect.GetTransform();
    Ray ray = ScreenPointToRay(camera, screenPoint);
    if (camera == nullptr) {
        // Start in front of the rectangle wherever it sits in depth.
        ray.origin.z = transform.Position().z - OVERLAY_RAY_START;
    }
    // The normal is the rectangle's own back direction, so a tilted rectangle is hit on its tilted
    // plane.
    const Plane plane(transform.Rotation() * Vector3::Back(), transform.Position());
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance)) {
        world = Vector3::Zero();
        return false;
    }
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        local = Vector2::Zero();
        return false;
    }
    // Undoes position, rotation and scale, which makes the point comparable with Rect.
    const Vector3 point = rect.GetTransform().InverseTransformPoint(world);
    local = {point.x, point.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // The hit must be checked first: a miss leaves the local point at zero, which is the pivot and
    // often lies inside the rectangle.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.Rect().Contains(local);
}

}  // namespace Engine
