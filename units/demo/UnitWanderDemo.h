#pragma once

#include <vector>

#include "frame/steps/StepSequenceStack.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/FieldRange.h"
#include "platform/data/Template.h"
#include "units/UnitObject.h"

namespace MainProject {
class WaypointBase;
}

namespace MainProject::UnitPart {

/// Stand-in for the citizen population until the city-life issue brings the real one (citizens
/// manager, AI): on start it takes `count` citizens from the level's pool around itself, and each walks
/// the navigation mesh to the nearest waypoint of the nearest district, then on from waypoint to
/// waypoint as the waypoints choose, crossing into the next district where a crossing leads. It lets
/// the headless demo show units walking the town; without a level context it does nothing.
class UnitWanderDemo : public Engine::Component {
public:
    static constexpr const char* DEFAULT_CITIZEN = "templates/units/Citizen";
    static constexpr const char* UNKNOWN_STEP_ERROR = "UnitWanderDemo: a walk yielded {0}";
    /// Game seconds a walker waits before choosing again after a walk that ended at once (no mesh,
    /// no path), so a town without a navigation mesh does not start a walk every frame.
    static constexpr float RETRY_DELAY = 0.5f;
    static constexpr int MAX_COUNT = 100;         ///< a demo crowd, not a stress test
    static constexpr float MAX_RADIUS = 1000.0f;  ///< metres, well beyond any town
    /// Walkers have no way round one another: one that moved less than `STUCK_DISTANCE` metres in
    /// `STUCK_INTERVAL` game seconds turns back to the waypoint it came from.
    static constexpr float STUCK_INTERVAL = 2.0f;
    static constexpr float STUCK_DISTANCE = 0.5f;

    template <class V>
    void VisitFields(V& visit) {
        visit("citizen", citizen);
        visit("count", count, Engine::FieldRange::Between(0, MAX_COUNT));
        visit("radius", radius, Engine::FieldRange::Between(0, MAX_RADIUS));
    }

    void Start() override;
    void Update() override;

    /// The citizens this demo took, in the order they were popped (some may have died since).
    const std::vector<Engine::Ref<UnitObject>>& Walkers() const { return walkers; }
    /// The waypoint the walker of that index heads for, or null.
    WaypointBase* Destination(size_t walker) const;

private:
    struct Route {
        Engine::Ref<WaypointBase> destination;
        Engine::Ref<WaypointBase> previous;
        StepSequenceStack walk{UNKNOWN_STEP_ERROR};
        float startedAt = 0.0f;  // game seconds
        float resumeAt = 0.0f;   // game seconds
        float checkAt = 0.0f;    // game seconds of the next progress check
        Engine::Vector3 checkedPosition;
    };

    /// Picks the walker's next waypoint and starts the walk there; false when there is none.
    bool WalkOn(UnitObject& unit, Route& route);
    /// Starts a walk to `next`, coming from `from`.
    void WalkTo(UnitObject& unit, Route& route, WaypointBase* from, WaypointBase& next);
    /// Turns a walker back when it made too little way since the last check.
    void CheckProgress(UnitObject& unit, Route& route);

    const Engine::Template* citizen = nullptr;  // empty: `DEFAULT_CITIZEN`
    int count = 5;                              // citizens popped on start, 0..MAX_COUNT
    float radius = 4.0f;                        // metres around this object where they appear, 0..MAX_RADIUS
    std::vector<Engine::Ref<UnitObject>> walkers;
    std::vector<Route> routes;  // one per walker
};

}  // namespace MainProject::UnitPart
