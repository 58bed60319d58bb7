#pragma once

#include "platform/core/math/Vector3.h"

namespace Engine {
class Camera;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject::UiPart {

/// Widgets that follow objects of the world over the screen: health bars, world buttons, info widgets.
struct WorldPinnedWidgets {
    /// `offset` from `target`'s position; `offset` itself without a target.
    static Engine::Vector3 PointOver(const Engine::SceneObject* target, Engine::Vector3 offset);
    /// Moves `widget`, a child of `rect`, to where `worldPoint` appears in `rect` through `camera` (the
    /// main camera when null). A point behind the camera comes out mirrored.
    static void Pin(Engine::Transform& widget, Engine::RectTransform& rect, const Engine::Camera* camera,
                    Engine::Vector3 worldPoint);
};

}  // namespace MainProject::UiPart
