#pragma once

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/interactions/InteractionBase.h"

namespace MainProject::UnitPart {
class AnimationControllerBase;
class IUnit;
class IUnitMoveController;
class UnitFaceController;
}  // namespace MainProject::UnitPart

namespace MainProject {

class InGameObjectIdProxy;
class ParkourObstacleClimbOverBase;

/// A unit vaulting an obstacle: lifted and dropped back to its height while carried forward, playing
/// its climb or parkour animation, its body kinematic meanwhile. It ends when the drop lands or, at
/// once, when the unit stops being alive.
class InteractionParkourClimbOver : public InteractionBase {
public:
    /// `direction`: world-space climb direction (unit length). Listens to the unit's life from here on.
    InteractionParkourClimbOver(UnitPart::IUnit* unit, ParkourObstacleClimbOverBase* obstacle,
                                Engine::Vector3 direction, bool doClimb);
    ~InteractionParkourClimbOver() override;
    InteractionParkourClimbOver(const InteractionParkourClimbOver&) = delete;
    InteractionParkourClimbOver& operator=(const InteractionParkourClimbOver&) = delete;

    void Start() override;
    /// Releases the unit and tells the obstacle; later calls do nothing.
    void Finish();

    bool IsFinished() const { return finished; }

private:
    void OnChangeAlive(const InGameObjectIdProxy& unit, bool alive);
    void StartTweens();
    void Unsubscribe();

    Engine::Ref<UnitPart::IUnit> unit;
    Engine::Ref<ParkourObstacleClimbOverBase> obstacle;
    Engine::Vector3 forwardDirection;
    bool doClimb = true;
    Engine::Ref<UnitPart::AnimationControllerBase> animationController;
    Engine::Ref<UnitPart::IUnitMoveController> moveController;
    Engine::Ref<UnitPart::UnitFaceController> faceController;
    bool subscribed = false;
    bool finished = false;
};

}  // namespace MainProject
