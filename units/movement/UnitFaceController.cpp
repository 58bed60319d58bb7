/*
 * Picks one facing direction late in each frame and turns the rotation root toward it at a limited
 * rate, then moves the aim weight a step toward its goal. Weapon target events and the public
 * setters merely store state; nothing turns until `LateUpdate` asks `FacingDirection` for the
 * first source that is set and hands the result to `Turn`. The aim blend runs beside this on its
 * own flag. `Awake` looks up the mover, the weapon owner and the rig, and the later steps cope
 * with a missing one.
 */
#include "units/movement/UnitFaceController.h"

#include "frame/ids/IInGameObject.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/TypeRegistry.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UnitFaceController);

using Engine::Quaternion;
using Engine::Vector3;

UnitFaceController::UnitFaceController() : RotationSpeedModifiers(1.0f) {}

void UnitFaceController::Awake() {
    unitMoveController = GetComponent<IUnitMoveController>();
    weaponController = GetComponent<WeaponPart::IWeaponController>();
    if (WeaponPart::IWeaponController* owner = weaponController.Get()) {
        owner->OnTargetChanged().Subscribe(this, &UnitFaceController::OnTargetChanged);
    }
    aimSolver = GetComponentInChildren<Engine::Animator>(true);
    Engine::Animator* solver = aimSolver.Get();
    if (solver == nullptr) {
        return;
    }
    // Matches the stored weight of 0, so `BlendAim` starts from the weight the rig really has.
    solver->SetAimWeight(0.0f);
    Engine::Transform* target = solver->AimTarget();
    if (target == nullptr) {
        Engine::SceneObject& created = Engine::SceneObject::Create("AimTarget", &GetTransform());
        target = &created.GetTransform();
        solver->SetAimTarget(target);
    } else {
        target->SetParent(&GetTransform());
    }
    // Set after the parenting in both branches, so (0, 1, 10) counts in this unit's space and a
    // reused target gives up its old place.
    target->SetLocalPosition(Vector3(0.0f, AIM_TARGET_UP, AIM_TARGET_FORWARD));
}

void UnitFaceController::OnDestroy() {
    if (WeaponPart::IWeaponController* owner = weaponController.Get()) {
        owner->OnTargetChanged().Unsubscribe(this, &UnitFaceController::OnTargetChanged);
    }
}

void UnitFaceController::OnTargetChanged(const std::optional<WeaponPart::WeaponTargetData>& target) {
    // A look point outranks a look target, so one left from before would hide the new target. An
    // event without a target clears both.
    lookTarget = nullptr;
    lookPoint.reset();
    // A mining target has no object: the miner's own look point follows.
    if (target.has_value() && target->Target.IsAlive()) {
        SetLookTarget(&target->Target.Value()->transform());
    }
}

void UnitFaceController::SetLookTarget(Engine::Transform* target) {
    lookTarget = target != nullptr ? &target->GetObject() : nullptr;
}

void UnitFaceController::SetLookPoint(Vector3 point) {
    lookPoint = point;
}

void UnitFaceController::StopLookPoint() {
    lookPoint.reset();
}

void UnitFaceController::SetForceForwardDirection(Vector3 direction) {
    forwardDirection = direction;
    useForceForwardDirection = true;
}

void UnitFaceController::ReleaseForceForwardDirection() {
    useForceForwardDirection = false;
}

Engine::Transform* UnitFaceController::LookTarget() const {
    Engine::SceneObject* target = lookTarget.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

Engine::Transform& UnitFaceController::RotationRoot() const {
    Engine::SceneObject* root = rotationRoot.Get();
    return root != nullptr ? root->GetTransform() : GetTransform();
}

Vector3 UnitFaceController::ForwardDirection() const {
    return RotationRoot().Forward();
}
Vector3 UnitFaceController::RightDirection() const {
    return RotationRoot().Right();
}
Vector3 UnitFaceController::LeftDirection() const {
    return -RotationRoot().Right();
}
Vector3 UnitFaceController::BackDirection() const {
    return -RotationRoot().Forward();
}

Vector3 UnitFaceController::FlatDirectionTo(Vector3 point) const {
    const Vector3 offset = point - GetTransform().Position();
    const float length = offset.Magnitude();
    // Normalised before the height is dropped, so the result can be shorter than 1: an offset of
    // (3, 4, 0) gives (0.6, 0.8, 0) and then (0.6, 0, 0). That is enough for a direction to face.
    Vector3 direction = length > MIN_NORMALIZE_LENGTH ? offset / length : Vector3::Zero();
    // Only about the up axis: a target above or below does not tip the unit.
    direction.y = 0.0f;
    return direction;
}

// The first source that is set wins even when its direction is zero: a look point straight above
// holds the rotation instead of passing the choice on to the move direction.
std::optional<Vector3> UnitFaceController::FacingDirection() const {
    if (useForceForwardDirection) {
        return forwardDirection;
    }
    if (lookPoint.has_value()) {
        return FlatDirectionTo(*lookPoint);
    }
    if (const Engine::Transform* target = LookTarget()) {
        return FlatDirectionTo(target->Position());
    }
    if (const IUnitMoveController* mover = unitMoveController.Get()) {
        return mover->MoveDirection();
    }
    return std::nullopt;
}

void UnitFaceController::Turn(Vector3 direction) {
    // A look point straight above or below leaves no horizontal direction: keep the current rotation.
    if (direction.Normalized().SqrMagnitude() == 0.0f) {
        return;
    }
    Engine::Transform& root = RotationRoot();
    const Quaternion current = root.Rotation();
    const Quaternion wanted = Quaternion::LookRotation(direction, root.Up());
    // A quaternion and its negative are the same rotation, hence the absolute value. The threshold
    // is about 0.16 degrees.
    if (Engine::Mathf::Abs(Quaternion::Dot(current, wanted)) > SAME_ROTATION_DOT) {
        root.SetRotation(wanted);
        return;
    }
    // At 360 degrees per second and a factor of 1, a 0.02 s frame allows 7.2 degrees, so a half
    // turn takes 25 frames.
    const float maxDegrees = rotationSpeed * RotationSpeedModifiers.Value() * Engine::Time::DeltaTime();
    root.SetRotation(Quaternion::RotateTowards(current, wanted, maxDegrees));
}

void UnitFaceController::BlendAim() {
    Engine::Animator* solver = aimSolver.Get();
    if (solver == nullptr) {
        return;
    }
    const float target = EnableAimIK ? 1.0f : 0.0f;
    // An exact comparison works because `MoveTowards` stops on the target itself. It spares the
    // rig a write once the blend is done.
    if (aimIKWeight == target) {
        return;
    }
    // A full blend takes 0.5 s in and 0.2 s out.
    const float rate = EnableAimIK ? AIM_BLEND_IN_SPEED : AIM_BLEND_OUT_SPEED;
    aimIKWeight = Engine::Mathf::MoveTowards(aimIKWeight, target, rate * Engine::Time::DeltaTime());
    solver->SetAimWeight(aimIKWeight);
}

void UnitFaceController::LateUpdate() {
    if (const std::optional<Vector3> direction = FacingDirection()) {
        forwardDirection = *direction;
        Turn(*direction);
    }
    BlendAim();
}

void UnitFaceController::OnDisable() {
    // `LateUpdate` does not run while disabled, so a blend could not fade out: the weight drops at
    // once. Aiming has to be switched on again afterwards.
    EnableAimIK = false;
    aimIKWeight = 0.0f;
    if (Engine::Animator* solver = aimSolver.Get()) {
        solver->SetAimWeight(0.0f);
    }
}

}  // namespace MainProject::UnitPart
