/*
 * Replaces the base driver's single speed with two signed ones, measured along and across the way
 * the unit faces. The inherited LateUpdate calls UpdateSpeed once animator and move controller
 * exist, and the smoothed forward speed also sets the weight of the attack layer.
 */
#include "units/animation/UserAnimationController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "units/animation/UnitAnimatorParameters.h"
#include "units/movement/UnitFaceController.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UserAnimationController);

namespace Parameters = UnitAnimatorParameters;

namespace {

/// Below this squared speed the unit counts as standing, units squared per second squared.
constexpr float MOVING_SQR_SPEED = 0.01f;

}  // namespace

void UserAnimationController::Start() {
    // Must come first: it finds the animator that the layer lookup below reads.
    AnimationControllerBase::Start();
    faceController = GetComponent<UnitFaceController>();
    if (Engine::Animator* machine = Animator()) {
        noMaskLayer = machine->GetLayerIndex(Parameters::NO_MASK_LAYER);
    }
}

void UserAnimationController::OnEnable() {
    AnimationControllerBase::OnEnable();
    SideSpeed = 0.0f;
    SideSpeedCurrentVelocity = 0.0f;
}

void UserAnimationController::UpdateSpeed() {
    // LateUpdate has already checked both references; another caller would have to do the same.
    Engine::Animator& machine = *Animator();
    const Engine::Vector3 velocity = MoveController()->Velocity();
    float forwardSpeed = 0.0f;
    float sideSpeed = 0.0f;
    // The limit equals a speed of 0.1. Below it both targets are 0, yet the smoothed values still
    // ease down instead of snapping.
    if (velocity.SqrMagnitude() > MOVING_SQR_SPEED) {
        // Without a face controller the unit's own axes stand in for the turned root.
        const UnitFaceController* face = faceController.Get();
        const Engine::Transform& root = face != nullptr ? face->RotationRoot() : GetTransform();
        // Straight back at 3 gives forward -3 and side 0; a pure step to the left at 3 gives
        // forward 0 and side -3.
        forwardSpeed = Engine::Vector3::Dot(velocity, root.Forward());
        sideSpeed = Engine::Vector3::Dot(velocity, root.Right());
    }
    const float step = Engine::Time::DeltaTime();
    Speed = Engine::Mathf::SmoothDamp(Speed, forwardSpeed, speedCurrentVelocity, SPEED_SMOOTH_TIME,
                                      Engine::Mathf::Infinity, step);
    machine.SetFloat(Parameters::SPEED, Speed);
    // Each speed needs its own smoothing state, or the two would disturb each other.
    SideSpeed = Engine::Mathf::SmoothDamp(SideSpeed, sideSpeed, SideSpeedCurrentVelocity, SPEED_SMOOTH_TIME,
                                          Engine::Mathf::Infinity, step);
    machine.SetFloat(Parameters::SIDE_SPEED, SideSpeed);
    // Only the forward speed counts: with noLayerForce 1, a Speed of -0.4 gives weight 0.6 and a
    // Speed of 3 gives 0.
    if (noMaskLayer >= 0) {
        // Full weight standing, none from a speed of 1 either way.
        machine.SetLayerWeight(noMaskLayer,
                               (1.0f - Engine::Mathf::Min(Engine::Mathf::Abs(Speed), 1.0f)) * noLayerForce);
    }
}

}  // namespace MainProject::UnitPart
