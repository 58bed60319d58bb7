/*
 * Derives both the flag and the engine's time scale from the set of owners, so with two owners
 * pausing, one removal leaves the game paused.
 */
#include "frame/objects/PauseController.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(PauseController);

void PauseController::AddPause(const Shared::TokenOwner& owner) {
    if (owner.IsNone()) {
        Engine::Log::Error("Cant add null pause token!");
        return;
    }
    if (!pauseTokens.insert(owner).second) {
        return;
    }
    Apply();
}

void PauseController::RemovePause(const Shared::TokenOwner& owner) {
    pauseTokens.erase(owner);
    Apply();
}

void PauseController::Reset() {
    pauseTokens.clear();
    Apply();
}

void PauseController::OnDestroy() {
    // The time scale is global to the engine, so a pause could otherwise outlast this component.
    Reset();
}

void PauseController::Apply() {
    isPaused = !pauseTokens.empty();
    Engine::Time::SetTimeScale(isPaused ? 0.0f : 1.0f);
}

}  // namespace MainProject
