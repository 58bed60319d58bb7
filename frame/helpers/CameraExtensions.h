#pragma once

#include "platform/core/math/Geometry.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Helpers {

/// Moving a camera so that it looks at a point along its current view direction.
struct CameraExtensions {
    /// Moves the camera along its view line so that it looks at `newLookPosition` from as far as it
    /// now looks at the horizontal plane through that point; no move when its view misses the plane.
    static void ReposCamera(Engine::Transform* cameraTransform, Engine::Vector3 newLookPosition);
    /// That position without moving: the camera's own position when the view misses the plane, the
    /// origin for no camera.
    static Engine::Vector3 GetReposCameraPosition(const Engine::Transform* cameraTransform,
                                                  Engine::Vector3 newLookPosition);
    /// Where the camera's view meets the ground plane y = 0; the origin when it misses or for no camera.
    static Engine::Vector3 GetGroundCameraPosition(const Engine::Transform* cameraTransform);
    static Engine::Vector3 GetGroundCameraPosition(const Engine::Ray& ray);
};

}  // namespace Helpers
