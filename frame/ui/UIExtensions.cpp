/*
 * Converts points between world, screen and canvas space, and adjusts graphics for touch and
 * sprite size. The helpers keep no state and can be called in any order. World points go through a
 * camera to screen pixels first, then into a rectangle's or canvas's units; the plane lookup runs
 * the other way, from a pixel along a ray into the world.
 */
#include "frame/ui/UIExtensions.h"

#include "platform/core/SceneObject.h"
#include "platform/core/math/Geometry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Sprite.h"

namespace Shared::Helpers {

Engine::Vector2 UIExtensions::WorldToLocalPointInRectangle(Engine::RectTransform& rect,
                                                           const Engine::Camera* camera,
                                                           Engine::Vector3 worldPoint) {
    const Engine::Camera* viewer = camera != nullptr ? camera : Engine::Camera::Main();
    const Engine::Vector2 screenPoint = Engine::RectTransformUtility::WorldToScreenPoint(viewer, worldPoint);
    Engine::Vector2 local;
    // The null camera suits a canvas drawn over the screen, where screen points need no camera to
    // reach the rectangle. The viewer above serves the world step alone.
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, nullptr, local);
    return local;
}

Engine::Vector2 UIExtensions::WorldToAnchored(const Engine::Canvas& canvas, Engine::Vector3 worldPoint) {
    const Engine::Vector2 screenPoint =
        Engine::RectTransformUtility::WorldToScreenPoint(Engine::Camera::Main(), worldPoint);
    // At a scale factor of 2, the pixel (800, 600) becomes (400, 300).
    return screenPoint / canvas.ScaleFactor();
}

std::optional<Engine::Vector3> UIExtensions::ScreenPointToWorldPlane(Engine::Vector2 screenPoint,
                                                                     Engine::Vector3 planePoint) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    const Engine::Plane plane(Engine::Vector3::Up(), planePoint);
    float enter = 0.0f;
    // A ray parallel to the plane or pointing away from it has no hit ahead, so callers must
    // handle the empty result.
    if (!plane.Raycast(ray, enter)) {
        return std::nullopt;
    }
    return ray.GetPoint(enter);
}

void UIExtensions::DisableRayCastTarget(Engine::SceneObject* sceneObject) {
    if (sceneObject == nullptr) {
        return;
    }
    for (Engine::Graphic* graphic : sceneObject->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->RaycastTarget = false;
    }
}

void UIExtensions::SetSpriteWithFit(Engine::Image& image, const Engine::Sprite* sprite,
                                    std::optional<Engine::Vector2> size) {
    if (sprite == nullptr) {
        return;
    }
    Engine::RectTransform* rect = image.GetRectTransform();
    // The current size may come from an earlier fit, so callers fitting several sprites into one
    // fixed frame should pass its size.
    if (!size.has_value() && rect != nullptr) {
        size = rect->Rect().Size();
    }
    const Engine::Rect spriteRect = sprite->Rect();
    // A sprite without area has no aspect to keep: it is shown at the size the image has.
    if (rect != nullptr && size.has_value() && spriteRect.width > 0.0f && spriteRect.height > 0.0f) {
        const Engine::Vector2 box = *size;
        const float aspect = spriteRect.width / spriteRect.height;
        // In a 200 x 100 box, a 400 x 100 sprite has aspect 4 against 2, so width limits it to 200
        // x 50; a square one becomes 100 x 100. A box without height skips the division and yields
        // zero size.
        const bool widerThanBox = box.y > 0.0f && aspect >= box.x / box.y;
        const Engine::Vector2 fitted =
            widerThanBox ? Engine::Vector2(box.x, box.x / aspect) : Engine::Vector2(aspect * box.y, box.y);
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, fitted.x);
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, fitted.y);
    }
    image.Sprite = sprite;
}

}  // namespace Shared::Helpers
