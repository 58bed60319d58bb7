#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "units/animation/IUnitAnimatorController.h"
#include "units/health/IHealth.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject::UnitPart {

/// A unit's animation driver: feeds the unit's state machine from its locomotion and health every frame
/// and offers the one-shot and switch animations that interactions and actions ask for.
class AnimationControllerBase : public Engine::Component, public virtual IUnitAnimatorController {
public:
    /// Smoothing time of the speeds handed to the state machine, seconds.
    static constexpr float SPEED_SMOOTH_TIME = 0.05f;

    template <class V>
    void VisitFields(V& visit) {
        visit("animator", animator);
    }

    Engine::Animator* Animator() const override { return animator.Get(); }
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    virtual void UpdateSpeed();
    void OnDestroy() override;

    /// The unit's locomotion; null before the driver starts or without one.
    IUnitMoveController* MoveController() const { return moveController.Get(); }

    void DoParkour();
    void StartClimb();
    void StopClimb();
    void StartHiding();
    void StopHiding();
    void EnterCar();
    void StartSit();
    void StopSit();
    /// Puts the state machine's object back on the unit after climbing moved it.
    void ResetOffsets();
    /// Plays `clip` in place of the controller's clip named "custom" while the bool "Custom" is on; from
    /// the state's start at once when `immediatelly`. Null does nothing.
    void PlayCustomClip(const Engine::AnimationClip* clip, bool immediatelly);
    void StopCustomClip();

    float Speed =
        0.0f;  ///< smoothed speed handed to the state machine, units per second, >= 0 (signed for the player)

protected:
    float speedCurrentVelocity = 0.0f;  // smoothing state of `Speed`

private:
    void OnHealthChange(const HealthChangeEvent& change);

    Engine::Ref<Engine::Animator> animator;  // empty: the first one among the children when it starts
    Engine::Ref<IUnitMoveController> moveController;
    Engine::Ref<IHealth> health;  // the health heard for hits
    bool overridesTaken = false;  // the clip list has been searched for "custom", once per driver
    const Engine::AnimationClip* originalCustomClip = nullptr;
};

}  // namespace MainProject::UnitPart
