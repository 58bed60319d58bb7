/*
 * Tells whether a control reacts to the player, checking its own state before the canvas groups.
 */
#include "platform/ui/controls/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetObject());
}

}  // namespace Engine
