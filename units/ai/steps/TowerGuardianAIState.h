#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "platform/core/math/Vector3.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"

namespace MainProject {
class ObjectTag;
}
namespace MainProject::UnitPart {
class UnitFaceController;
}
namespace MainProject::WeaponPart {
class IWeaponController;
}

namespace MainProject::SimpleAI {

/// A unit posted on a tower shooting the nearest tagged unit that comes close.
class TowerGuardianAIStateConfig : public SimpleAIStepConfigBase {
public:
    float DistanceToAttack = 10.0f;  ///< world units: a target nearer than this is shot at
    float DistanceToStopAttack =
        12.0f;  ///< world units: farther than this the guardian stops and looks ahead
    std::vector<const ObjectTag*> TargetTags;

    std::unique_ptr<SimpleAIStepBase> GenerateStepImplementation() const override;

    template <class V>
    void VisitFields(V& visit) {
        SimpleAIStepConfigBase::VisitFields(visit);
        visit("DistanceToAttack", DistanceToAttack);
        visit("DistanceToStopAttack", DistanceToStopAttack);
        visit("TargetTags", TargetTags);
    }
};

/// Never exits on its own. A disabled target stays the target; between the two distances nothing
/// changes, so the last weapon target is kept and the unit faces freely.
class TowerGuardianAIState : public SimpleAIStepBase {
public:
    void Initialize(const SimpleAIStepConfigBase& config) override;
    bool AbleEnter() override { return true; }
    bool AbleExit() override { return false; }
    void Enter(SimpleAIStepBase* previousStep) override;
    void Exit() override;
    void Update() override;
    const char* KindName() const override { return "TowerGuardianAIState"; }

    const UnitPart::UnitIdProxy& Target() const { return target; }
    Engine::Vector3 ForwardDirection() const { return forwardDirection; }

private:
    const TowerGuardianAIStateConfig* StateConfig = nullptr;
    UnitPart::UnitIdProxy target;
    WeaponPart::IWeaponController* weaponController = nullptr;
    UnitPart::UnitFaceController* faceController = nullptr;
    Engine::Vector3 forwardDirection;
};

}  // namespace MainProject::SimpleAI
