/*
 * Places one indicator on the screen for a world target: a box on a visible target, otherwise an
 * arrow on a rectangle around the centre. Awake works out that rectangle in pixels, SetTarget
 * chooses the target and shows or hides the panel, and Update projects the target every frame.
 * Show, Hide and Deactivate all keep the active flag in step, whichever way they are called.
 */
#include "levelscript/hud/panels/TargetIndicatorPanel.h"

#include "levelscript/guidance/TargetIndicator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(TargetIndicatorPanel);

void TargetIndicatorPanel::Awake() {
    mainCamera = Engine::Camera::Main();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    center = {width / 2, height / 2, 0};
    // On a 1920 by 1080 screen with the default shares, the centre is (960, 540) and the arrow may
    // go 816 to either side, 162 down and 459 up.
    boundsX = width / 2 * boundsXOffset;
    boundsY = {height / 2 * boundsYOffset.x, height / 2 * boundsYOffset.y};
}

Engine::Transform* TargetIndicatorPanel::Target() const {
    Engine::SceneObject* object = target.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void TargetIndicatorPanel::SetTarget(Engine::Transform* newTarget) {
    if (newTarget != nullptr) {
        // Show is called only on the change from inactive, so moving from one target to another
        // does not call it again.
        if (!isActive) {
            Show();
        }
        target = &newTarget->GetObject();
    } else if (isActive) {
        Hide();
    }
}

void TargetIndicatorPanel::SetIndicatorSkin(TargetIndicatorSkin skin) {
    if (TargetIndicator* shown = indicator.Get()) {
        shown->SetSkin(skin);
    }
}

void TargetIndicatorPanel::Show() {
    isActive = true;
    CanvasGroupPanel::Show();
}

void TargetIndicatorPanel::Hide() {
    isActive = false;
    CanvasGroupPanel::Hide();
}

void TargetIndicatorPanel::Deactivate() {
    isActive = false;
    CanvasGroupPanel::Deactivate();
}

void TargetIndicatorPanel::Update() {
    Engine::Transform* goal = Target();
    TargetIndicator* shown = indicator.Get();
    if (goal == nullptr || shown == nullptr) {
        return;
    }
    // Looks the camera up again when the one from Awake is missing or gone.
    if (!mainCamera) {
        mainCamera = Engine::Camera::Main();
    }
    const Engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr) {
        return;
    }
    const Engine::Vector3 s = camera->WorldToScreenPoint(goal->Position());
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    Engine::Transform& placed = shown->GetTransform();
    // The box needs the target in front of the camera and strictly inside the whole screen, not
    // just inside the arrow's rectangle.
    if (s.z > 0 && s.x > 0 && s.x < width && s.y > 0 && s.y < height) {
        shown->SetActiveType(TargetIndicatorType::Box);
        shown->SetRotation(Engine::Quaternion::Identity());
        placed.SetPosition({s.x, s.y, 0});
        return;
    }
    float dx = s.x - center.x;
    float dy = s.y - center.y;
    if (s.z < 0) {  // behind the camera the projection is mirrored
        dx = -dx;
        dy = -dy;
    }
    const float angle = Engine::Mathf::Atan2(dy, dx);
    const float slope = Engine::Mathf::Tan(angle);
    // Goes out from the centre to the left or right bound first. With dx 1000 and dy 500 the slope
    // is 0.5, so the offset is (816, 408), which fits.
    float x = dx > 0 ? boundsX : -boundsX;
    float y = slope * x;
    // A steeper line leaves through the top or bottom instead: dx 500 and dy 1000 give a y of
    // 1632, cut to 459, and x becomes 229.5 to stay on the line. A flat line has y at zero and
    // never gets to these divisions.
    if (y > boundsY.y) {
        y = boundsY.y;
        x = y / slope;
    } else if (y < -boundsY.x) {
        y = -boundsY.x;
        x = y / slope;
    }
    shown->SetActiveType(TargetIndicatorType::Arrow);
    shown->SetRotation(Engine::Quaternion::Euler(0, 0, angle * Engine::Mathf::Rad2Deg));
    placed.SetPosition({center.x + x, center.y + y, 0});
}

}  // namespace MainProject::UiPart
