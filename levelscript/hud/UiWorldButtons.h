#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineObject.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace Engine {
class Button;
class Camera;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject::UiPart {

/// Buttons pinned over points of the 3D world ("get in", "sit down"), taken from the level's object
/// pool and given back to it. Each button is keyed by the object that asked for it, so a trigger can take
/// back its own button without knowing which one it is.
class UiWorldButtons : public Engine::Component {
public:
    struct ButtonInfo {
        Engine::Ref<Engine::EngineObject>
            AssociatedObject;                ///< the owner that added the button; key of removal
        Engine::Ref<Engine::Button> Button;  ///< the pooled button
        /// The object whose position the button follows; empty: the button stays over `Offset` itself.
        Engine::Ref<Engine::SceneObject> TargetTransform;
        Engine::Vector3 Offset;               ///< added to the target's position, world units (metres)
        std::function<void()> OnClickAction;  ///< may be empty
        bool AutoRemoveOnClick = false;       ///< true: a click gives the button back after the action
    };

    /// A button from the template under the buttons root, over `targetTransform` (may be null) moved by
    /// `offset`. The template's own click listeners are dropped; a click runs `onClickAction` (may be
    /// empty). Adding twice for one owner makes two buttons. Null when the pool gives no button.
    Engine::Button* AddButton(Engine::EngineObject* associatedObject,
                              const Engine::TemplateRef<Engine::Button>& buttonTemplate,
                              Engine::Transform* targetTransform, Engine::Vector3 offset,
                              std::function<void()> onClickAction, bool autoRemoveOnClick);
    /// Gives back the owner's first button (the earliest added); nothing when it has none.
    void RemoveButton(Engine::EngineObject* associatedObject);

    /// The shown buttons, in the order they were added.
    const std::vector<ButtonInfo>& ActiveButtons() const { return activeButtons; }

    void Awake() override;
    /// Pins every button over its world point, after the targets have moved this frame.
    void LateUpdate() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("buttonsRoot", buttonsRoot);
    }

private:
    void RemoveAtIndex(size_t index);
    void OnButtonClick(Engine::Button* button);

    Engine::Ref<Engine::RectTransform> buttonsRoot;  // the parent of the buttons; empty: our own rectangle
    std::vector<ButtonInfo> activeButtons;
    Engine::Ref<Engine::Camera> camera;  // the main camera when we woke
};

}  // namespace MainProject::UiPart
