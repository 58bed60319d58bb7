/*
 * Keeps a list of widgets made from templates and places each over its world object in the late
 * step. AddElement creates a widget with its record, LateUpdate pins it or drops it together with
 * its target, and RemoveElement ends it early. Records refer to widget and target through Refs,
 * which are resolved again before each use. Pinning also needs the panel's own rect, which Awake
 * looks up.
 */
#include "levelscript/hud/widgets/UiObjectInfosPanel.h"

#include <cstddef>

#include "levelscript/hud/WorldPinnedWidgets.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace MainGame::UI {

TOWNHOLD_COMPONENT(UiObjectInfosPanel);

void UiObjectInfosPanel::Awake() {
    canvas = GetComponentInParent<Engine::Canvas>(true);
    rectTransform = GetComponent<Engine::RectTransform>();
    camera = Engine::Camera::Main();
}

Engine::SceneObject* UiObjectInfosPanel::AddElement(const Engine::Template* elementTemplate,
                                                    Engine::Transform* target, bool overlayJoystick,
                                                    Engine::Vector3 worldOffset) {
    if (elementTemplate == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* overlayObject = joystickOverlayTransform.Get();
    Engine::Transform* overlay = overlayObject != nullptr ? &overlayObject->GetTransform() : nullptr;
    Engine::InstantiateParams params;
    // A request for the overlay falls back to this panel when no overlay layer is set.
    params.parent = overlayJoystick && overlay != nullptr ? overlay : &GetTransform();
    params.worldSpace = false;
    Engine::SceneObject& element = Engine::Instantiate(*elementTemplate, params);
    TrackedElements record;
    record.Element = &element;
    record.ElementRectTransform = element.GetComponent<Engine::RectTransform>();
    // A null target leaves this reference empty, so the next LateUpdate destroys the widget.
    record.Target = target != nullptr ? &target->GetObject() : nullptr;
    record.WorldOffset = worldOffset;
    elements.push_back(record);
    return &element;
}

void UiObjectInfosPanel::RemoveElement(Engine::SceneObject* element) {
    const Engine::Ref<Engine::SceneObject> key(element);
    bool found = false;
    // Runs backwards so that an erase shifts only records already visited. The test comes before
    // the decrement, which lets the unsigned index reach 0 and skips an empty list.
    for (size_t i = elements.size(); i-- > 0;) {
        if (elements[i].Element == key) {
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
        }
    }
    // An object without a record here is left alone, so the panel destroys only widgets it
    // tracked.
    if (found && element != nullptr) {
        Engine::SceneObject::Destroy(*element);
    }
}

void UiObjectInfosPanel::LateUpdate() {
    Engine::RectTransform* rect = rectTransform.Get();
    for (size_t i = 0; i < elements.size();) {
        const TrackedElements& record = elements[i];
        const Engine::SceneObject* target = record.Target.Get();
        if (target == nullptr) {
            // The widget may have been destroyed elsewhere; then only its record goes.
            if (Engine::SceneObject* element = record.Element.Get()) {
                Engine::SceneObject::Destroy(*element);
            }
            // The erase ends the life of the record reference, so it follows the last use. The
            // index stays put because the next record moves into this slot: if B of A, B, C goes
            // at 1, C is handled at 1 in the same pass.
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Engine::RectTransform* widget = record.ElementRectTransform.Get();
        if (widget != nullptr && rect != nullptr) {
            MainProject::UiPart::WorldPinnedWidgets::Pin(
                widget->GetTransform(), *rect, camera.Get(),
                MainProject::UiPart::WorldPinnedWidgets::PointOver(target, record.WorldOffset));
        }
        ++i;
    }
}

}  // namespace MainGame::UI
