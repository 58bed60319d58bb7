/*
 * Keeps a list of pooled buttons and moves each over its world point in `LateUpdate`. `AddButton`
 * takes a button from the pool, wires its click to `OnButtonClick` and appends a record;
 * `RemoveButton` and the removal after a click both end in `RemoveAtIndex`, which drops the record
 * and gives the button back. A click brings only the button, from which the record is found. A
 * click's action may itself change the list, so no index or reference into it may be kept across
 * the action.
 */
#include "levelscript/hud/UiWorldButtons.h"

#include <cstddef>
#include <utility>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/PopWithComponent.h"
#include "levelscript/hud/WorldPinnedWidgets.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(UiWorldButtons);

void UiWorldButtons::Awake() {
    if (!buttonsRoot) {
        buttonsRoot = GetComponent<Engine::RectTransform>();
    }
    // Not refreshed later. When this reference is empty, `Pin` receives null and uses the main
    // camera of that moment.
    camera = Engine::Camera::Main();
}

Engine::Button* UiWorldButtons::AddButton(Engine::EngineObject* associatedObject,
                                          const Engine::TemplateRef<Engine::Button>& buttonTemplate,
                                          Engine::Transform* targetTransform, Engine::Vector3 offset,
                                          std::function<void()> onClickAction, bool autoRemoveOnClick) {
    Engine::RectTransform* root = buttonsRoot.Get();
    Shared::ObjectsPool& pool = InGameContext::LevelObjectsPool();
    Engine::Button* button = Shared::PopWithComponent<Engine::Button>(
        pool,
        [](const Engine::SceneObject& instance) {
            return "UiWorldButtons: button template without a button! " + instance.Name();
        },
        buttonTemplate.asset, root != nullptr ? &root->GetTransform() : nullptr);
    // No record is added in this case, so a later `RemoveButton` for this owner finds nothing from
    // this call.
    if (button == nullptr) {
        return nullptr;
    }
    // A reused button still carries the listeners of its last owner.
    button->OnClick.RemoveAllListeners();
    // The listener resolves this reference at each click, so a button that outlives the component
    // does not call into a destroyed object.
    const Engine::Ref<UiWorldButtons> self(this);
    button->OnClick.AddListener(this, [self, button] {
        if (UiWorldButtons* owner = self.Get()) {
            owner->OnButtonClick(button);
        }
    });

    ButtonInfo info;
    info.AssociatedObject = associatedObject;
    info.Button = button;
    info.TargetTransform = targetTransform != nullptr ? &targetTransform->GetObject() : nullptr;
    info.Offset = offset;
    info.OnClickAction = std::move(onClickAction);
    info.AutoRemoveOnClick = autoRemoveOnClick;
    activeButtons.push_back(std::move(info));
    return button;
}

// Stops at the first match, so an owner that added two buttons has to call twice. The search also
// must not go on with the same index, because the removal shifts the later records down.
void UiWorldButtons::RemoveButton(Engine::EngineObject* associatedObject) {
    const Engine::Ref<Engine::EngineObject> owner(associatedObject);
    for (size_t i = 0; i < activeButtons.size(); ++i) {
        if (activeButtons[i].AssociatedObject == owner) {
            RemoveAtIndex(i);
            return;
        }
    }
}

void UiWorldButtons::RemoveAtIndex(size_t index) {
    // Copied out first, because the erase destroys the record that holds it. The record goes even
    // when the button itself no longer exists.
    const Engine::Ref<Engine::Button> button = activeButtons[index].Button;
    activeButtons.erase(activeButtons.begin() + static_cast<std::ptrdiff_t>(index));
    if (Engine::Button* shown = button.Get()) {
        // Cleared before the push, so a button waiting in the pool no longer reports clicks here.
        shown->OnClick.RemoveAllListeners();
        InGameContext::LevelObjectsPool().Push(&shown->GetObject());
    }
}

void UiWorldButtons::OnButtonClick(Engine::Button* button) {
    // With a null `owner` the button alone decides; otherwise the button and the owner must both
    // match. Gives the index of the earliest match, or -1.
    const auto FindRecord = [this, button](const Engine::Ref<Engine::EngineObject>* owner) -> std::ptrdiff_t {
        for (size_t i = 0; i < activeButtons.size(); ++i) {
            const ButtonInfo& info = activeButtons[i];
            if (info.Button == button && (owner == nullptr || info.AssociatedObject == *owner)) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return -1;
    };
    const std::ptrdiff_t found = FindRecord(nullptr);
    if (found < 0) {
        return;
    }
    // The action may add or remove buttons (a trigger takes its own back), so it runs on a copy and the
    // record is looked up again before it goes. The pool hands the freshest button out first, so the same
    // button may meanwhile belong to another owner, whose record must stay.
    const ButtonInfo& record = activeButtons[static_cast<size_t>(found)];
    // Calling the record's own function would destroy it in the middle of its run if the action
    // removes this record, and an added button could move the list's storage and leave `record`
    // dangling.
    const std::function<void()> action = record.OnClickAction;
    const bool autoRemove = record.AutoRemoveOnClick;
    const Engine::Ref<Engine::EngineObject> owner = record.AssociatedObject;
    if (action) {
        action();
    }
    if (autoRemove) {
        // Say the action takes back A's button and then adds one for B, and the pool hands out the
        // same button. A search by button alone would find B's record and remove it; with A as the
        // owner it gives -1, and B keeps the button.
        const std::ptrdiff_t again = FindRecord(&owner);
        if (again >= 0) {
            RemoveAtIndex(static_cast<size_t>(again));
        }
    }
}

void UiWorldButtons::LateUpdate() {
    Engine::RectTransform* root = buttonsRoot.Get();
    if (root == nullptr) {
        return;
    }
    for (const ButtonInfo& info : activeButtons) {
        Engine::Button* button = info.Button.Get();
        if (button == nullptr) {
            // The record of a lost button stays in the list until it is removed through its owner;
            // it is just not placed.
            continue;
        }
        // Points behind the camera come out mirrored; the buttons' owners are always near the player.
        WorldPinnedWidgets::Pin(button->GetTransform(), *root, camera.Get(),
                                WorldPinnedWidgets::PointOver(info.TargetTransform.Get(), info.Offset));
    }
}

}  // namespace MainProject::UiPart
