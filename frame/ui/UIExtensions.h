#pragma once

#include <optional>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
}  // namespace Engine

namespace Shared::Helpers {

/// Coordinate helpers for widgets pinned to world objects (world buttons, health bars, info widgets).
/// All assume a canvas drawn over the screen.
struct UIExtensions {
    /// Where a world point appears in `rect`'s own space (pivot at the origin), seen through `camera`, or
    /// the main camera when none is given. A point behind the camera comes out mirrored; callers that
    /// care must filter it themselves.
    static Engine::Vector2 WorldToLocalPointInRectangle(Engine::RectTransform& rect,
                                                        const Engine::Camera* camera,
                                                        Engine::Vector3 worldPoint);
    /// The main camera's screen point of a world point, in the canvas's units.
    static Engine::Vector2 WorldToAnchored(const Engine::Canvas& canvas, Engine::Vector3 worldPoint);
    /// Where the main camera's ray through a screen pixel meets the level plane through `planePoint`;
    /// empty when it misses or there is no main camera.
    static std::optional<Engine::Vector3> ScreenPointToWorldPlane(Engine::Vector2 screenPoint,
                                                                  Engine::Vector3 planePoint);
    /// Makes every graphic below the object, inactive ones included, let touches through. Null does nothing.
    static void DisableRayCastTarget(Engine::SceneObject* sceneObject);
    /// Shows the sprite at its own aspect, as large as fits in `size` (the image's current size when
    /// none is given). A null sprite changes nothing.
    static void SetSpriteWithFit(Engine::Image& image, const Engine::Sprite* sprite,
                                 std::optional<Engine::Vector2> size = std::nullopt);
};

}  // namespace Shared::Helpers
