#pragma once

#include <optional>
#include <unordered_set>

#include "frame/ids/ISceneObject.h"
#include "frame/values/TokenBool.h"
#include "platform/core/Event.h"
#include "units/weapons/WeaponTargetData.h"

namespace SoundPart {
class SoundEventReceiver;
}

namespace MainProject {
class IInGameObject;
}

namespace MainProject::UnitPart {
class IUnitAnimatorController;
}

namespace MainProject::WeaponPart {

class IWeapon;
class IWeaponEventDispatcher;
class WeaponConfig;

using TargetChangedEvent = Engine::Event<const std::optional<WeaponTargetData>&>;

/// Whoever carries weapons: the unit's weapon owner. Weapons and their modules reach the unit through it.
class IWeaponController : public virtual ISceneObject {
public:
    /// Raised with the new target whenever it changes (the face looks at it).
    virtual TargetChangedEvent& OnTargetChanged() = 0;
    /// The owner as an in-game object: its current handle is the origin of every hit.
    virtual IInGameObject* InGameObject() const = 0;
    virtual UnitPart::IUnitAnimatorController* AnimatorController() const = 0;
    /// The unit's visual root, which raises the stages of the attack clips; may be null.
    virtual IWeaponEventDispatcher* WeaponEventDispatcher() const = 0;
    /// The receiver of the unit's sound component; null without one.
    virtual SoundPart::SoundEventReceiver* SoundEventReceiver() const = 0;
    /// While true the active weapon gets no target (cutscenes hold it).
    virtual Shared::TokenBool& DisableAttack() = 0;
    /// The unit stats' revenge set; null without stats.
    virtual const std::unordered_set<InGameObjectIdProxy>* RevengeTargets() const = 0;
    virtual const std::optional<WeaponTargetData>& CurrentTarget() const = 0;
    /// Nothing when equal to the current one; else stored and `OnTargetChanged` raised.
    virtual void SetCurrentTarget(const std::optional<WeaponTargetData>& value) = 0;
    virtual IWeapon* ActiveWeapon() const = 0;
    virtual bool AutoUpdateTarget() const = 0;
    virtual void SetAutoUpdateTarget(bool value) = 0;
    virtual void ActivateWeapon(const WeaponConfig* weapon) = 0;
};

}  // namespace MainProject::WeaponPart
