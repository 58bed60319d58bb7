#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/FieldRange.h"
#include "units/parkour/ParkourObstacleClimbOverTrigger.h"

namespace MainProject {

/// The bandits' escape van: whoever climbs into it (never the player) disappears into the level's
/// pool, and the van plays its push a little after each climb began. Its crossing axis is authored on
/// the component; it has no breakable of its own.
class ParkourObstacleVan : public ParkourObstacleClimbOverTrigger {
public:
    /// The van's animation trigger set after each climb start.
    static inline const int PUSH_KEY = Engine::Animator::StringToHash("Push");

    /// Hears its own climb starts; the obstacle's own wake step is left out.
    void Awake() override;
    void OnDestroy() override;
    /// A climber still alive goes back to the pool once the completion was raised; one that died on
    /// the way is already on its way there.
    void FinishClimbOver(Engine::SceneObject& target) override;

    template <class V>
    void VisitFields(V& visit) {
        ParkourObstacleClimbOverTrigger::VisitFields(visit);
        visit("selfAnimator", selfAnimator);
        visit("pushDelay", pushDelay, Engine::FieldRange::AtLeast(0));
    }

protected:
    void TryParkour(UnitPart::IUnit& unit) override;

private:
    void OnOwnClimbStarted(UnitPart::IUnit& unit);
    Engine::Routine PushAfterDelay();

    Engine::Ref<Engine::Animator> selfAnimator;  // the van's state machine; empty: no push
    float pushDelay = 0.0f;                      // game seconds from a climb start to the push
};

}  // namespace MainProject
