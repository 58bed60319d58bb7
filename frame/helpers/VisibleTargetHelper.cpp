/*
 * Projects the point into viewport space and tests x, y and depth against limits, fixed in one
 * form and taken from the margin in the other.
 */
#include "frame/helpers/VisibleTargetHelper.h"

#include "platform/render/Camera.h"

namespace Helpers {

bool VisibleTargetHelper::IsPositionVisible(const Engine::Camera* camera, Engine::Vector3 position) {
    if (camera == nullptr) {
        return false;
    }
    const Engine::Vector3 v = camera->WorldToViewportPoint(position);
    // The depth test is needed because a point behind the camera can still project inside 0 to 1.
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f && v.z > 0.0f;
}

bool VisibleTargetHelper::IsPositionVisible(const Engine::Camera* camera, Engine::Vector3 position,
                                            Engine::Vector2 margin) {
    if (camera == nullptr) {
        return false;
    }
    const Engine::Vector3 v = camera->WorldToViewportPoint(position);
    // Margin (0.1, 0.9) accepts x from 0.1 to 0.9, y from 0.1 to 1 and depth above 0.9.
    return v.x >= margin.x && v.x <= margin.y && v.y >= margin.x && v.y <= 1.0f && v.z > margin.y;
}

}  // namespace Helpers
