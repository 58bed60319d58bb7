#pragma once

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Helpers {

/// Whether a world point shows on a camera's view. Both forms answer false for no camera.
struct VisibleTargetHelper {
    /// Inside the viewport (edges included) and in front of the camera.
    static bool IsPositionVisible(const Engine::Camera* camera, Engine::Vector3 position);

    /// With the margin m: m.x <= viewport x <= m.y, m.x <= viewport y <= 1, and the depth in front of
    /// the camera above m.y. The height has no upper margin and the depth limit is m.y; the
    /// callers' margins are set against this rule, so it stays as it is.
    static bool IsPositionVisible(const Engine::Camera* camera, Engine::Vector3 position,
                                  Engine::Vector2 margin);
};

}  // namespace Helpers
