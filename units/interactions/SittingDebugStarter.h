#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

class InteractionSitting;

/// A stand-in for the seat interaction points until they come: placed on a bench, it seats the nearest
/// available unit within `radius` (never the player's) on `sitAnchor` for `duration` seconds, waits
/// `pause` seconds after it stood up and seats the next. It lets the window show units taking a seat.
/// Switched off or destroyed, it stands its sitter up.
class SittingDebugStarter : public Engine::Component {
public:
    void Update() override;
    void OnDisable() override;

    /// The running sitting, or null.
    const std::shared_ptr<InteractionSitting>& Current() const { return current; }

    template <class V>
    void VisitFields(V& visit) {
        visit("sitAnchor", sitAnchor);
        visit("duration", duration);
        visit("radius", radius);
        visit("pause", pause);
    }

private:
    void SeatNearest();

    Engine::Ref<Engine::SceneObject> sitAnchor;  // where the sitter sits; empty: this object
    float duration = 4.0f;                       // game seconds of one sitting, >= 0
    float radius = 3.0f;                         // metres around the anchor in which a sitter is found, >= 0
    float pause = 2.0f;                          // game seconds between a stand-up and the next sitting, >= 0
    float nextSeatTime = 0.0f;                   // game time of the next try
    std::shared_ptr<InteractionSitting> current;
};

}  // namespace MainProject
