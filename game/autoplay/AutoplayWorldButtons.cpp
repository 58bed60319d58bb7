/*
 * Filters the world buttons the autoplayer may press, taking the ground arrow as the sign of what
 * the level wants. The caller fetches ShownArrowTarget once and passes it to IsWorldButtonAskedFor
 * for each button.
 */
#include "game/autoplay/AutoplayWorldButtons.h"

#include "citylife/cars/InteractionGetInCarTrigger.h"
#include "frame/context/InGameContext.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/guidance/DestinationArrow.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace MainProject::Autoplay {

bool IsWorldButtonAskedFor(const Engine::EngineObject* owner, const Engine::Transform* arrowTarget) {
    // The cast gives null for a null owner as well, so such a button counts as asked for.
    const auto* getIn = dynamic_cast<const InteractionGetInCarTrigger*>(owner);
    if (getIn == nullptr) {
        return true;
    }
    // The arrow points at the car's root; the trigger sits on one of its children.
    for (const Engine::Transform* at = &getIn->GetTransform(); at != nullptr; at = at->Parent()) {
        // A null arrowTarget matches nothing here, so without a shown arrow get-in buttons are
        // refused.
        if (at == arrowTarget) {
            return true;
        }
    }
    return false;
}

const Engine::Transform* ShownArrowTarget() {
    if (InGameContext::Current == nullptr) {
        return nullptr;
    }
    const ArrowController* arrows = InGameContext::Current->ArrowController.Get();
    const DestinationArrow* arrow = arrows != nullptr ? arrows->Arrow() : nullptr;
    if (arrow == nullptr || !arrow->GetObject().IsActiveInHierarchy() ||
        !(arrow->IsShowed() || arrow->AlwaysShow())) {
        return nullptr;
    }
    return arrow->Target();
}

}  // namespace MainProject::Autoplay
