/*
 * Stores the new phase before raising the event, so a handler that reads Current already sees it.
 */
#include "frame/objects/InGameStateController.h"

#include "frame/values/ActionExtensions.h"

namespace MainProject {

void InGameStateController::Set(InGameState newState) {
    if (newState == current) {
        return;
    }
    current = newState;
    Shared::ActionExtensions::SafeInvoke(OnChange, newState);
}

}  // namespace MainProject
