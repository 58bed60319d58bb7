#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace MainGame::UI {

/// Pins widgets (a factory's progress bar) over world objects. A widget whose target is gone is
/// destroyed at the next late step.
class UiObjectInfosPanel : public Engine::Component {
public:
    struct TrackedElements {
        Engine::Ref<Engine::SceneObject> Element;
        Engine::Ref<Engine::RectTransform> ElementRectTransform;
        Engine::Ref<Engine::SceneObject> Target;  ///< the followed object
        Engine::Vector3 WorldOffset;              ///< added to the target's position, world metres
    };

    /// A widget from `elementTemplate` over `target` moved by `worldOffset`, above the on-screen stick
    /// when `overlayJoystick`, else in this panel. Null when the template is missing.
    Engine::SceneObject* AddElement(const Engine::Template* elementTemplate, Engine::Transform* target,
                                    bool overlayJoystick, Engine::Vector3 worldOffset);
    /// Destroys and forgets every record of the widget.
    void RemoveElement(Engine::SceneObject* element);

    const std::vector<TrackedElements>& Elements() const { return elements; }

    void Awake() override;
    void LateUpdate() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("joystickOverlayTransform", joystickOverlayTransform);
    }

private:
    std::vector<TrackedElements> elements;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::SceneObject> joystickOverlayTransform;  ///< a layer above the stick; may be empty
    Engine::Ref<Engine::Camera> camera;
};

}  // namespace MainGame::UI
