#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"

namespace Engine {
struct Collision;
}
namespace MainProject {
class ObjectTag;
}
namespace MainProject::UnitPart {
class IHealth;
class IUnitInputProvider;
}  // namespace MainProject::UnitPart
namespace MainProject::WeaponPart {
class IWeaponController;
}

namespace MainProject::SimpleAI {

class CollisionDetecter;

class BrokeFenceAIStepConfig : public SimpleAIStepConfigBase {
public:
    std::vector<const ObjectTag*> TargetTags;  ///< the prey that draws the unit away from a fence
    float DistanceToStopAttack =
        4.0f;  ///< world units: prey this near, with nothing blocking, ends the attack
    float CheckTargetDistanceDelay = 0.3f;  ///< seconds of game time between two looks for the prey

    std::unique_ptr<SimpleAIStepBase> GenerateStepImplementation() const override;

    template <class V>
    void VisitFields(V& visit) {
        SimpleAIStepConfigBase::VisitFields(visit);
        visit("TargetTags", TargetTags);
        visit("DistanceToStopAttack", DistanceToStopAttack);
        visit("CheckTargetDistanceDelay", CheckTargetDistanceDelay);
    }
};

/// Hacks at a living fence the unit bumped into, standing still, until the fence is down or the prey
/// is near with no fence or gate between. It hears bumps through the unit's `CollisionDetecter` for as
/// long as the step object lives.
class BrokeFenceAIStep : public SimpleAIStepBase {
public:
    ~BrokeFenceAIStep() override;

    void Initialize(const SimpleAIStepConfigBase& config) override;
    bool AbleEnter() override { return fenceHealth != nullptr; }
    bool AbleExit() override { return fenceHealth == nullptr; }
    void Enter(SimpleAIStepBase* previousStep) override;
    void Exit() override;
    void Update() override;
    const char* KindName() const override { return "BrokeFenceAIStep"; }

    void OnContactEnter(const Engine::Collision& collision);
    /// The health of the fence being attacked, or null.
    UnitPart::IHealth* FenceHealth() const { return fenceHealth.Get(); }

private:
    /// The prey is near with nothing that stops miners in between.
    bool PreyInReach() const;

    const BrokeFenceAIStepConfig* StateConfig = nullptr;
    UnitPart::IUnitInputProvider* inputProvider = nullptr;
    WeaponPart::IWeaponController* weaponController = nullptr;
    Engine::Ref<CollisionDetecter> collisionDetecter;
    Engine::Ref<UnitPart::IHealth> fenceHealth;
    float nextCheckTargetTime = 0;  // game time
};

}  // namespace MainProject::SimpleAI
