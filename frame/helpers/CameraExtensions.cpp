/*
 * Places a camera by casting its forward ray at a horizontal plane and stepping back from the
 * target by the distance found, so its rotation and height stay as they were. ReposCamera applies
 * the result, while GetReposCameraPosition only returns it; GetGroundCameraPosition makes the same
 * kind of cast at height 0.
 */
#include "frame/helpers/CameraExtensions.h"

#include "platform/core/Transform.h"

namespace Helpers {

using Engine::Vector3;

namespace {

/// The camera's distance along its view to the horizontal plane through the point.
bool DistanceToPlaneOf(const Engine::Transform& camera, Vector3 point, float& distance) {
    const Engine::Plane plane(Vector3::Up(), point);
    return plane.Raycast(Engine::Ray(camera.Position(), camera.Forward()), distance);
}

}  // namespace

void CameraExtensions::ReposCamera(Engine::Transform* cameraTransform, Vector3 newLookPosition) {
    float distance = 0.0f;
    if (cameraTransform == nullptr || !DistanceToPlaneOf(*cameraTransform, newLookPosition, distance)) {
        return;
    }
    // With the camera at height 6 and forward (0, -0.6, 0.8), the plane y = 0 is 10 away, so
    // looking at (5, 0, 20) puts the camera at (5, 6, 12).
    cameraTransform->SetPosition(newLookPosition - cameraTransform->Forward() * distance);
}

Vector3 CameraExtensions::GetReposCameraPosition(const Engine::Transform* cameraTransform,
                                                 Vector3 newLookPosition) {
    if (cameraTransform == nullptr) {
        return Vector3::Zero();
    }
    float distance = 0.0f;
    if (!DistanceToPlaneOf(*cameraTransform, newLookPosition, distance)) {
        return cameraTransform->Position();
    }
    return newLookPosition - cameraTransform->Forward() * distance;
}

Vector3 CameraExtensions::GetGroundCameraPosition(const Engine::Transform* cameraTransform) {
    if (cameraTransform == nullptr) {
        return Vector3::Zero();
    }
    return GetGroundCameraPosition(Engine::Ray(cameraTransform->Position(), cameraTransform->Forward()));
}

Vector3 CameraExtensions::GetGroundCameraPosition(const Engine::Ray& ray) {
    const Engine::Plane ground(Vector3::Up(), Vector3::Zero());
    float distance = 0.0f;
    return ground.Raycast(ray, distance) ? ray.GetPoint(distance) : Vector3::Zero();
}

}  // namespace Helpers
