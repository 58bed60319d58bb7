#pragma once

#include <vector>

#include "frame/tags/ObjectTag.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace MainProject::WeaponPart {

/// Tells whether a unit of the configured kinds is near enough to count as a battle, with a wider
/// radius to leave it than to enter it.
class FightBattleUnitController : public Engine::Component {
public:
    static constexpr float DEFAULT_SQR_DISTANCE_TO_ENTER = 25.0f;
    static constexpr float DEFAULT_SQR_DISTANCE_TO_EXIT = 35.0f;

    /// Raised with the new state whenever the battle starts or ends.
    Engine::Event<bool> OnBattleStateChanged;
    bool OnBattle() const { return onBattle; }

    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("sqrDistanceToEnter", sqrDistanceToEnter);
        visit("sqrDistanceToExit", sqrDistanceToExit);
        visit("targets", targets);
    }

private:
    void SetOnBattle(bool value);

    float sqrDistanceToEnter = DEFAULT_SQR_DISTANCE_TO_ENTER;  // units², a battle starts below it
    float sqrDistanceToExit = DEFAULT_SQR_DISTANCE_TO_EXIT;    // units², a battle ends above it
    bool onBattle = false;
    std::vector<const ObjectTag*> targets;  // kinds of units that mean a battle
};

}  // namespace MainProject::WeaponPart
