#pragma once

#include "frame/ui/CanvasGroupPanel.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject::UiPart {

/// The tutorial finger: shown over a target (a world button, a HUD control), it points there until
/// hidden, when it goes back under the panel it came from.
class FingerPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    /// Shows the panel with the finger under `target` at its origin; nothing moves without a target. The
    /// first call remembers the finger's parent as its home, unless a home was authored.
    void SetTarget(Engine::Transform* target);
    /// Puts the finger back home (when known) and hides the panel.
    void Hide() override;

    template <class V>
    void VisitFields(V& visit) {
        GameUI::Panels::CanvasGroupPanel::VisitFields(visit);
        visit("fingerObject", fingerObject);
        visit("defaultParent", defaultParent);
    }

private:
    Engine::Ref<Engine::SceneObject> fingerObject;   // the finger picture
    Engine::Ref<Engine::SceneObject> defaultParent;  // the finger's home: authored, or its first parent
    bool parentKnown = false;                        // a home was found (the scene root counts)
};

}  // namespace MainProject::UiPart
