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
class UnitFaceController;
}  // namespace MainProject::UnitPart
namespace MainProject::WeaponPart {
class IWeaponController;
}

namespace MainProject::SimpleAI {

class ZombieBossAxeAIStepConfig : public SimpleAIStepConfigBase {
public:
    std::vector<const ObjectTag*> TargetTags;
    float DistanceToPrepareAttack = 4.0f;  ///< world units: nearer than this the boss stops and winds up
    float DelayToAttack = 1.0f;            ///< seconds of game time from the wind-up to the strike
    float AttackTime = 1.0f;               ///< seconds of game time the strike is held

    std::unique_ptr<SimpleAIStepBase> GenerateStepImplementation() const override;

    template <class V>
    void VisitFields(V& visit) {
        SimpleAIStepConfigBase::VisitFields(visit);
        visit("TargetTags", TargetTags);
        visit("DistanceToPrepareAttack", DistanceToPrepareAttack);
        visit("DelayToAttack", DelayToAttack);
        visit("AttackTime", AttackTime);
    }
};

/// Closes in on the nearest prey, winds up, strikes, then closes in again. Without a live prey it
/// stands until a search finds one; a running strike still ends on its timer. The phase is kept
/// across exits, so a boss entering again resumes it.
class ZombieBossAxeAIStep : public SimpleAIStepBase {
public:
    enum class AttackState { Pursue = 0, Swing = 1, Attack = 2 };

    void Initialize(const SimpleAIStepConfigBase& config) override;
    bool AbleEnter() override;
    bool AbleExit() override;
    void Enter(SimpleAIStepBase* previousStep) override;
    void Exit() override;
    void Update() override;
    const char* KindName() const override { return "ZombieBossAxeAIStep"; }

    AttackState State() const { return attackState; }
    const UnitPart::UnitIdProxy& Target() const { return target; }

private:
    void FindTarget();

    const ZombieBossAxeAIStepConfig* StateConfig = nullptr;
    UnitPart::IUnitInputProvider* inputProvider = nullptr;
    UnitPart::UnitIdProxy target;
    WeaponPart::IWeaponController* weaponController = nullptr;
    UnitPart::UnitFaceController* faceController = nullptr;
    float lastStateTime = 0;  // game time the current phase began
    AttackState attackState = AttackState::Pursue;
};

}  // namespace MainProject::SimpleAI
