#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace MainProject {

class InteractionBase;

/// Runs the level's active interactions once per frame, in the order they were registered, and
/// holds each one until it completes.
class InteractionController : public Engine::Component {
public:
    /// Appends it to the active list (no duplicate check). Null does nothing.
    void RegisterNew(std::shared_ptr<InteractionBase> interaction);

    /// The interactions that started and have not yet been dropped, in registration order.
    const std::vector<std::shared_ptr<InteractionBase>>& ActiveInteractions() const {
        return activeInteractions;
    }

    /// One walk from the first: an interaction not completed is updated and asked again; a completed
    /// one is removed and released, and the walk goes on with the one that moved into its place.
    /// Interactions registered during the walk are stepped in the same walk.
    void Update() override;

    template <class V>
    void VisitFields(V&) {}

private:
    std::vector<std::shared_ptr<InteractionBase>> activeInteractions;
};

}  // namespace MainProject
