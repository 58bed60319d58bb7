/*
 * Shows a pop-up at a given place with a fresh animation and text, and reports through its own
 * active switch whether it is still in use.
 */
#include "levelscript/hud/panels/CardArrows.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Text.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(CardArrows);
TOWNHOLD_METHOD(CardArrows, Deactivate);

void CardArrows::Activate(Engine::Transform& parent, const std::string& text) {
    // Only the position is copied and the parent stays as it was, so the pop-up does not follow a
    // card that moves later.
    GetTransform().SetPosition(parent.Position());
    GetObject().SetActive(true);
    if (Engine::Animator* animator = selfAnimator.Get()) {
        animator->Play("Show", 0, 0);
    }
    if (Engine::Text* label = textMesh.Get()) {
        label->SetText(text);
    }
}

void CardArrows::Deactivate() {
    GetObject().SetActive(false);
}

bool CardArrows::IsActive() const {
    return GetObject().IsActiveSelf();
}

}  // namespace GameUI::Panels
