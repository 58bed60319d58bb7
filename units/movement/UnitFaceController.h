#pragma once

#include <optional>

#include "frame/values/TokenFloat.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/movement/IUnitMoveController.h"
#include "units/weapons/WeaponTargetData.h"

namespace Engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject::WeaponPart {
class IWeaponController;
}

namespace MainProject::UnitPart {

/// Turns a unit's visual late in every frame toward, in this order: a forced direction, a look point, a
/// look target, the locomotion's move direction. With none of them the rotation stays as it is. Also
/// blends the rig's aim in and out. A weapon owner on the same object makes it look at each new target.
class UnitFaceController : public Engine::Component {
public:
    /// Rates of the aim blend toward full weight and back to none, weight per second.
    static constexpr float AIM_BLEND_IN_SPEED = 2.0f;
    static constexpr float AIM_BLEND_OUT_SPEED = 5.0f;
    /// Where a fresh aim target sits in the unit's space: ahead and a little up, units.
    static constexpr float AIM_TARGET_FORWARD = 10.0f;
    static constexpr float AIM_TARGET_UP = 1.0f;
    /// Rotations whose absolute dot product lies above this are the same; the turn snaps.
    static constexpr float SAME_ROTATION_DOT = 0.999999f;
    /// Look offsets no longer than this give a zero direction.
    static constexpr float MIN_NORMALIZE_LENGTH = 0.00001f;

    template <class V>
    void VisitFields(V& visit) {
        visit("rotationRoot", rotationRoot);
        visit("rotationSpeed", rotationSpeed);
    }

    UnitFaceController();

    /// Null clears it.
    void SetLookTarget(Engine::Transform* target);
    void SetLookPoint(Engine::Vector3 point);
    void StopLookPoint();
    void SetForceForwardDirection(Engine::Vector3 direction);
    /// The forced direction stays stored.
    void ReleaseForceForwardDirection();

    /// The object looked at, or null.
    Engine::Transform* LookTarget() const;
    /// World point looked at; none when unset.
    std::optional<Engine::Vector3> LookPoint() const { return lookPoint; }

    /// The transform that is turned: `rotationRoot`, or this object's own.
    Engine::Transform& RotationRoot() const;
    Engine::Vector3 ForwardDirection() const;
    Engine::Vector3 RightDirection() const;
    Engine::Vector3 LeftDirection() const;
    Engine::Vector3 BackDirection() const;

    Shared::TokenFloat RotationSpeedModifiers;  ///< factors on `rotationSpeed`, default 1, each >= 0
    bool EnableAimIK = false;  ///< aim blends in (true) or out (false); switched by the weapon animation

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTargetChanged(const std::optional<WeaponPart::WeaponTargetData>& target);
    std::optional<Engine::Vector3> FacingDirection() const;
    Engine::Vector3 FlatDirectionTo(Engine::Vector3 point) const;
    void Turn(Engine::Vector3 direction);
    void BlendAim();

    Engine::Ref<Engine::SceneObject> rotationRoot;  // empty: this object
    float rotationSpeed = 360.0f;                   // degrees per second, >= 0
    Engine::Ref<IUnitMoveController> unitMoveController;
    Engine::Ref<WeaponPart::IWeaponController> weaponController;  // heard for its targets; may be missing
    Engine::Ref<Engine::SceneObject> lookTarget;
    std::optional<Engine::Vector3> lookPoint;
    Engine::Vector3 forwardDirection;  // the last facing direction, or the forced one
    bool useForceForwardDirection = false;
    Engine::Ref<Engine::Animator> aimSolver;  // the rig's aim; may be missing
    float aimIKWeight = 0.0f;                 // 0..1
};

}  // namespace MainProject::UnitPart
