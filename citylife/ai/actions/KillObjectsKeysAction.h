#pragma once

#include <vector>

#include "citylife/ai/AiActionUnitBase.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"
#include "units/movement/SpeedState.h"

namespace MainProject::UnitPart {
class UnitFaceController;
}
namespace MainProject::UnitPart {
class IUnitMoveController;
}
namespace MainProject::WeaponPart {
class IWeaponController;
class WeaponConfig;
}  // namespace MainProject::WeaponPart

namespace MainProject {

class ObjectTag;

/// Hunting the nearest unit with any of the tags (to its car when it drives): the unit runs up,
/// looks at it and, within reach, draws its weapon and hands the victim to its weapon owner.
class KillObjectsKeysActionConfig : public AiActionUnitBaseConfig {
public:
    std::vector<const ObjectTag*> TargetTags;
    float ResampleDelay = 0.3f;         ///< game seconds per leg
    float DelayToFindNewVictim = 1.0f;  ///< game seconds between two searches
    const WeaponPart::WeaponConfig* ActiveWeapon = nullptr;
    float DistanceToAttack = 4.0f;  ///< world units, a plain distance

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("TargetTags", TargetTags);
        visit("ResampleDelay", ResampleDelay);
        visit("DelayToFindNewVictim", DelayToFindNewVictim);
        visit("ActiveWeapon", ActiveWeapon);
        visit("DistanceToAttack", DistanceToAttack);
    }
};

class KillObjectsKeysAction : public AiActionUnitBase<KillObjectsKeysActionConfig> {
public:
    KillObjectsKeysAction(ISceneObject& target, const KillObjectsKeysActionConfig& config);

    bool CanBeInterrupted() const override { return true; }
    void Dispose() override { Exit(); }
    const UnitPart::UnitIdProxy& Victim() const { return victim; }

protected:
    StepSequence Implementation() override;
    StepSequence InterruptImplementation() override;

private:
    void GetClosestVictim();
    void Exit();
    void LookAt(Engine::Transform* transform) const;

    Engine::Ref<WeaponPart::IWeaponController> weaponController;  // weak: the unit may go first
    // Weak too: a closing level may destroy the unit before the brain that disposes this action.
    Engine::Ref<UnitPart::IUnitMoveController> mover;
    void SetSpeed(UnitPart::SpeedState state) const;
    Engine::Ref<UnitPart::UnitFaceController> face;
    float sqrDistanceToAttack = 0.0f;
    Engine::Ref<Engine::SceneObject> targetTransform;  // the victim's active transform at the search
    UnitPart::UnitIdProxy victim;
    float nextFindVictimTime = 0.0f;
    Engine::Vector3 direction;
};

}  // namespace MainProject
