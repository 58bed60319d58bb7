#pragma once

#include "frame/ui/CanvasGroupPanel.h"
#include "levelscript/guidance/TargetIndicatorSkin.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject {
class TargetIndicator;
}

namespace MainProject::UiPart {

/// The screen-edge indicator: an arrow clamped to the screen's edges that points at an off-screen
/// target, or a box over the target while it is on screen.
class TargetIndicatorPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    float boundsXOffset =
        0.85f;  ///< share of half the screen width the arrow may stray from the centre, 0..1
    /// Share of half the screen height allowed below (x) and above (y) the centre, 0..1.
    Engine::Vector2 boundsYOffset{0.3f, 0.85f};

    template <class V>
    void VisitFields(V& visit) {
        GameUI::Panels::CanvasGroupPanel::VisitFields(visit);
        visit("boundsXOffset", boundsXOffset);
        visit("boundsYOffset", boundsYOffset);
        visit("indicator", indicator);
    }

    /// Measures the screen. It never hands its fading to a panel hider, so the base's wake is skipped.
    void Awake() override;
    void Update() override;
    void Show() override;
    void Hide() override;
    void Deactivate() override;

    /// Shows the panel on `target`; null hides it, and the old target keeps steering the hidden arrow.
    void SetTarget(Engine::Transform* target);
    void SetIndicatorSkin(TargetIndicatorSkin skin);

    bool IsActive() const { return isActive; }
    Engine::Transform* Target() const;
    TargetIndicator* Indicator() const { return indicator.Get(); }

private:
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Vector3 center;
    float boundsX = 0;        // pixels
    Engine::Vector2 boundsY;  // pixels below (x) and above (y) the centre
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<TargetIndicator> indicator;
    bool isActive = false;
};

}  // namespace MainProject::UiPart
