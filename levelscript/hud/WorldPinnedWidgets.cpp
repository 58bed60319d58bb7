/*
 * Places a widget over a point of the world in two steps: `PointOver` works out the point, and
 * `Pin` projects it into the parent rectangle and moves the widget there.
 */
#include "levelscript/hud/WorldPinnedWidgets.h"

#include "frame/ui/UIExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace MainProject::UiPart {

Engine::Vector3 WorldPinnedWidgets::PointOver(const Engine::SceneObject* target, Engine::Vector3 offset) {
    // The offset is added along the world's axes, so it does not turn with the target.
    return target != nullptr ? target->GetTransform().Position() + offset : offset;
}

void WorldPinnedWidgets::Pin(Engine::Transform& widget, Engine::RectTransform& rect,
                             const Engine::Camera* camera, Engine::Vector3 worldPoint) {
    const Engine::Vector2 local =
        Shared::Helpers::UIExtensions::WorldToLocalPointInRectangle(rect, camera, worldPoint);
    // Setting z to 0 keeps the widget in the rectangle's plane.
    widget.SetLocalPosition(Engine::Vector3(local.x, local.y, 0.0f));
}

}  // namespace MainProject::UiPart
