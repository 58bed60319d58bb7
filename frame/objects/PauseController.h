#pragma once

#include <unordered_set>

#include "frame/values/TokenOwner.h"
#include "platform/core/Component.h"

namespace MainProject {

/// Game time stands still (time scale 0) while any owner holds a pause token, and runs at scale 1
/// otherwise. Owners are known by their never-reused engine identity. Leaving the level (the
/// component's destruction) always restores the normal time scale.
class PauseController : public Engine::Component {
public:
    /// Adds the owner's token; a missing owner is refused with an error line, a second token of the
    /// same owner changes nothing.
    void AddPause(const Shared::TokenOwner& owner);
    /// Removes the owner's token when it holds one; the time scale follows the tokens either way.
    void RemovePause(const Shared::TokenOwner& owner);
    /// Drops every token: unpaused, time scale 1.
    void Reset();
    bool IsPaused() const { return isPaused; }

    void OnDestroy() override;

    template <class V>
    void VisitFields(V&) {}

private:
    void Apply();

    std::unordered_set<Shared::TokenOwner> pauseTokens;
    bool isPaused = false;
};

}  // namespace MainProject
