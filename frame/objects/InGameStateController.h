#pragma once

#include "frame/objects/InGameState.h"
#include "platform/core/Event.h"

namespace MainProject {

/// The level phase; each level context starts at `Prepare`.
class InGameStateController {
public:
    InGameState Current() const { return current; }

    /// Nothing when the phase is already `newState`; otherwise stores it and raises `OnChange` safely
    /// (a faulty handler is logged and does not break the caller).
    void Set(InGameState newState);

    /// The new phase.
    Engine::Event<InGameState> OnChange;

private:
    InGameState current = InGameState::Prepare;
};

}  // namespace MainProject
