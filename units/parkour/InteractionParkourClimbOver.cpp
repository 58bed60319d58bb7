/*
 * Carries one unit over one obstacle with tweens while physics and free turning are held off. The
 * constructor looks up the unit's parts and listens to its life; `Start` takes control of those
 * parts and launches the tweens; `Finish` gives everything back. Landing, death and a failed start
 * all end in `Finish`, which does its work once. The tween callbacks hold the climb weakly, so it
 * needs a shared owner before it starts.
 */
#include "units/parkour/InteractionParkourClimbOver.h"

#include <memory>

#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "units/animation/AnimationControllerBase.h"
#include "units/movement/IUnitMoveController.h"
#include "units/movement/UnitFaceController.h"
#include "units/parkour/ParkourObstacleClimbOverBase.h"

namespace MainProject {

namespace {

/// An authored curve eases the tween; one without keys leaves the default easing.
void EaseBy(const Engine::TweenHandle& tween, const Engine::AnimationCurve& curve) {
    if (curve.KeyCount() > 0) {
        tween.SetEase(curve);
    }
}

/// Runs `step` on the climb when it still exists: the level's controller owns it, so a callback that
/// fires after the level dropped it does nothing.
template <class Step>
auto OnClimb(const std::weak_ptr<InteractionBase>& weak, Step step) {
    return [weak, step] {
        // The locked pointer also keeps the climb alive while `step` runs, even if finishing makes
        // its owner drop it.
        if (std::shared_ptr<InteractionBase> self = weak.lock()) {
            step(static_cast<InteractionParkourClimbOver&>(*self));
        }
    };
}

}  // namespace

InteractionParkourClimbOver::InteractionParkourClimbOver(UnitPart::IUnit* unit,
                                                         ParkourObstacleClimbOverBase* obstacle,
                                                         Engine::Vector3 direction, bool doClimb)
    : unit(unit), obstacle(obstacle), forwardDirection(direction), doClimb(doClimb) {
    // Without a unit the part references stay empty and nothing is subscribed; `Start` then
    // finishes at once.
    if (unit == nullptr) {
        return;
    }
    Engine::SceneObject& object = unit->sceneObject();
    animationController = object.GetComponent<UnitPart::AnimationControllerBase>();
    moveController = object.GetComponent<UnitPart::IUnitMoveController>();
    faceController = object.GetComponent<UnitPart::UnitFaceController>();
    unit->OnChangeAlive().Subscribe(this, &InteractionParkourClimbOver::OnChangeAlive);
    subscribed = true;
}

InteractionParkourClimbOver::~InteractionParkourClimbOver() {
    // The event holds this object's address, so the subscription must not outlive it.
    Unsubscribe();
}

void InteractionParkourClimbOver::Unsubscribe() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    if (UnitPart::IUnit* climber = unit.Get()) {
        climber->OnChangeAlive().UnsubscribeAll(this);
    }
}

void InteractionParkourClimbOver::OnChangeAlive(const InGameObjectIdProxy&, bool alive) {
    if (!alive) {
        Finish();
    }
}

void InteractionParkourClimbOver::Start() {
    // Without the level's controller nothing would own the climb until it lands: release the unit now.
    if (!RegisterWithController()) {
        Finish();
        return;
    }
    UnitPart::IUnit* climber = unit.Get();
    // The unit can die between construction and this call. `finished` is then already set, and
    // starting would take control of a unit that no later `Finish` gives back.
    if (climber == nullptr || finished) {
        Finish();
        return;
    }
    if (UnitPart::IUnitMoveController* locomotion = moveController.Get()) {
        // From here the tweens alone place the body: the locomotion's step still runs, but its
        // velocity writes have no effect on a kinematic body.
        locomotion->SetKinematicState(true);
        locomotion->SetMovementState(UnitPart::UnitMovementState::Climbing);
    }
    if (UnitPart::UnitFaceController* face = faceController.Get()) {
        // Outranks look points and targets, so the unit faces along the climb even while its
        // weapon has a target.
        face->SetForceForwardDirection(forwardDirection);
    }
    if (UnitPart::AnimationControllerBase* animation = animationController.Get()) {
        if (doClimb) {
            animation->StartClimb();
        } else {
            animation->DoParkour();
        }
    }
    StartTweens();
}

void InteractionParkourClimbOver::StartTweens() {
    UnitPart::IUnit* climber = unit.Get();
    ParkourObstacleClimbOverBase* owner = obstacle.Get();
    if (climber == nullptr || owner == nullptr) {
        Finish();
        return;
    }
    Engine::Transform* body = &climber->transform();
    const Engine::Vector3 start = body->Position();
    const ClimbData& data = owner->Climb();
    // Copied because the drop starts later, when the obstacle and its data may be gone.
    const float fallTime = data.FallTime;
    const std::weak_ptr<InteractionBase> weak = weak_from_this();

    // The climb ends with the drop, whatever the forward move still has to go.
    const Engine::TweenHandle lift =
        Engine::Tweens::MoveY(*body, start.y + data.YOffset, data.ClimbTime * 0.5f);
    EaseBy(lift, data.UpEase);
    // The drop is chained to the lift's end and returns to the starting height, not to whatever
    // ground lies beyond. With a climb time of 0.6 and a fall time of 0.3, the lift takes 0.3 s
    // and landing comes at 0.6 s. A forward time of 1 would be cut off there by `Finish`.
    lift.OnComplete(OnClimb(weak, [body, start, fallTime](InteractionParkourClimbOver& climb) {
        Engine::Tweens::MoveY(*body, start.y, fallTime)
            .OnComplete(OnClimb(climb.weak_from_this(),
                                [](InteractionParkourClimbOver& landed) { landed.Finish(); }));
    }));
    const Engine::Vector3 end = start + forwardDirection * data.ForwardOffset;
    // X and Z get tweens of their own so that the height stays with the lift and the drop.
    EaseBy(Engine::Tweens::MoveX(*body, end.x, data.ForwardTime), data.ForwardEase);
    EaseBy(Engine::Tweens::MoveZ(*body, end.z, data.ForwardTime), data.ForwardEase);
}

void InteractionParkourClimbOver::Finish() {
    if (finished) {
        return;
    }
    // Set before anything is released: the obstacle raises an event below, and a listener that
    // leads back here must find the work taken.
    finished = true;
    Unsubscribe();
    UnitPart::IUnit* climber = unit.Get();
    if (climber != nullptr) {
        // Stops the moves before physics gets the body back. After a death in mid-climb the unit
        // is released at the height it has reached.
        Engine::Tweens::Kill(climber->transform());
    }
    if (UnitPart::IUnitMoveController* locomotion = moveController.Get()) {
        locomotion->SetKinematicState(false);
        locomotion->SetMovementState(UnitPart::UnitMovementState::Default);
    }
    if (UnitPart::UnitFaceController* face = faceController.Get()) {
        face->ReleaseForceForwardDirection();
    }
    if (UnitPart::AnimationControllerBase* animation = animationController.Get()) {
        if (doClimb) {
            animation->StopClimb();
        }
        animation->ResetOffsets();
    }
    // A destroyed obstacle or unit has no collision or ignore entry left to restore, so the
    // completed event is skipped too.
    if (ParkourObstacleClimbOverBase* owner = obstacle.Get(); owner != nullptr && climber != nullptr) {
        owner->FinishClimbOver(climber->sceneObject());
    }
    SetIsCompleted(true);
}

}  // namespace MainProject
