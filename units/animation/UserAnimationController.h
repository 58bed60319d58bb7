#pragma once

#include "platform/core/Ref.h"
#include "units/animation/AnimationControllerBase.h"

namespace MainProject::UnitPart {

class UnitFaceController;

/// The player unit's animation driver: speeds along and across the way the unit faces (so walking
/// backwards or sideways reads as such), and an attack layer that fades in while standing.
class UserAnimationController : public AnimationControllerBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        AnimationControllerBase::VisitFields(visit);
        visit("noLayerForce", noLayerForce);
    }

    void Start() override;
    void OnEnable() override;
    void UpdateSpeed() override;

    float SideSpeed = 0.0f;  ///< smoothed sideways speed, units per second, positive to the right
    float SideSpeedCurrentVelocity = 0.0f;  ///< smoothing state of `SideSpeed`, units per second squared

private:
    int noMaskLayer = -1;  // index of "AttackLayer-NoMask"; -1 when the state machine lacks it
    Engine::Ref<UnitFaceController> faceController;
    float noLayerForce = 1.0f;  // weight of the attack layer while standing, 0..1
};

}  // namespace MainProject::UnitPart
