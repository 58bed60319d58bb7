#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"

namespace MainProject {
class ObjectTag;
}
namespace MainProject::UnitPart {
class IUnitInputProvider;
class IUnitMoveController;
}  // namespace MainProject::UnitPart
namespace MainProject::WeaponPart {
class IWeaponController;
class WeaponConfig;
}  // namespace MainProject::WeaponPart

namespace MainProject::SimpleAI {

class PursuePlayerAIStepConfig : public SimpleAIStepConfigBase {
public:
    float DistanceToEnter = 25.0f;  ///< world units: the player's body nearer than this starts a pursuit
    float DistanceToExit = 40.0f;   ///< world units: the prey farther than this ends it
    std::vector<const ObjectTag*> TargetTags;  ///< the prey
    bool UseWeaponDistance = false;  ///< attack within the weapon's reach instead of `DistanceToAttack`
    const WeaponPart::WeaponConfig* ActiveWeapon = nullptr;
    float DistanceToAttack = 4.0f;      ///< world units
    float AttackDistanceOffset = 0.4f;  ///< world units added to the weapon's reach

    std::unique_ptr<SimpleAIStepBase> GenerateStepImplementation() const override;

    template <class V>
    void VisitFields(V& visit) {
        SimpleAIStepConfigBase::VisitFields(visit);
        visit("DistanceToEnter", DistanceToEnter);
        visit("DistanceToExit", DistanceToExit);
        visit("TargetTags", TargetTags);
        visit("UseWeaponDistance", UseWeaponDistance);
        visit("ActiveWeapon", ActiveWeapon);
        visit("DistanceToAttack", DistanceToAttack);
        visit("AttackDistanceOffset", AttackDistanceOffset);
    }
};

/// Runs at the nearest prey while the player is near, attacking it within reach. The player's distance
/// decides entry; the nearest tagged unit is what is chased. The exit keeps the weapon's target.
class PursuePlayerAIStep : public SimpleAIStepBase {
public:
    void Initialize(const SimpleAIStepConfigBase& config) override;
    bool AbleEnter() override;
    bool AbleExit() override;
    void Enter(SimpleAIStepBase* previousStep) override;
    void Exit() override;
    void Update() override;
    const char* KindName() const override { return "PursuePlayerAIStep"; }

    const UnitPart::UnitIdProxy& Target() const { return target; }
    float DistanceToAttack() const { return distanceToAttack; }

private:
    void FindTarget();

    const PursuePlayerAIStepConfig* PursueConfig = nullptr;
    UnitPart::IUnitInputProvider* inputProvider = nullptr;
    UnitPart::UnitIdProxy target;
    UnitPart::IUnitMoveController* MoveController = nullptr;
    WeaponPart::IWeaponController* weaponController = nullptr;
    float distanceToAttack = 0;
};

}  // namespace MainProject::SimpleAI
