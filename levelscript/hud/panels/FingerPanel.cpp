/*
 * Moves the finger picture under a target and later back to its home. SetTarget must learn the
 * home before it moves the finger, since Hide relies on it to undo the move.
 */
#include "levelscript/hud/panels/FingerPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(FingerPanel);

void FingerPanel::SetTarget(Engine::Transform* target) {
    Engine::SceneObject* finger = fingerObject.Get();
    if (!defaultParent.IsUnset()) {
        parentKnown = true;
    }
    // Looked up once only: on a second SetTarget without a Hide between, the finger's parent is
    // the previous target, not its home.
    if (finger != nullptr && !parentKnown) {
        Engine::Transform* parent = finger->GetTransform().Parent();
        // A null home means the scene root; parentKnown tells it apart from a home not yet found.
        defaultParent = parent != nullptr ? &parent->GetObject() : nullptr;
        parentKnown = true;
    }
    Show();
    if (finger != nullptr && target != nullptr) {
        finger->GetTransform().SetParent(target, false);
        finger->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    }
}

void FingerPanel::Hide() {
    Engine::SceneObject* finger = fingerObject.Get();
    if (finger != nullptr && parentKnown) {
        Engine::SceneObject* parent = defaultParent.Get();
        finger->GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, false);
    }
    CanvasGroupPanel::Hide();
}

}  // namespace MainProject::UiPart
