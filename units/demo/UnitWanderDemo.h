#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/Template.h"
#include "units/UnitObject.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject::UnitPart {

/// Stand-in for the citizen population until the city-life issue brings the real one (citizens
/// manager, districts, AI): on start it takes `count` citizens from the level's pool around itself and
/// every `changeInterval` seconds gives each living one a new random walking direction. It lets the
/// headless demo show units walking the town; without a level context it does nothing.
class UnitWanderDemo : public Engine::Component {
public:
    static constexpr const char* DEFAULT_CITIZEN = "templates/units/Citizen";

    template <class V>
    void VisitFields(V& visit) {
        visit("citizen", citizen);
        visit("count", count);
        visit("radius", radius);
        visit("changeInterval", changeInterval);
    }

    void Start() override;

    /// The citizens this demo took, in the order they were popped (some may have died since).
    const std::vector<Engine::Ref<UnitObject>>& Walkers() const { return walkers; }

private:
    /// A fresh random flat direction of unit length for every living walker; strays are sent back.
    void ChangeDirections();
    Engine::Routine WanderRoutine();

    const Engine::Template* citizen = nullptr;  // empty: `DEFAULT_CITIZEN`
    int count = 5;                              // citizens popped on start, >= 0
    float radius = 4.0f;                        // metres around this object where they appear, >= 0
    float changeInterval = 2.0f;                // game seconds between direction changes, > 0
    std::vector<Engine::Ref<UnitObject>> walkers;
};

}  // namespace MainProject::UnitPart
