#pragma once

#include <array>

#include "citylife/ai/AiActionUnitBase.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::UnitPart {
class EmotionConfig;
}
namespace MainProject::WeaponPart {
class IWeaponController;
}

namespace MainProject {

class ObjectTag;

/// Police running after the nearest wanted unit, to its car when it drives, handing it to the weapon
/// owner within reach; given up after staying too far for a while.
class PursueWantedAIActionConfig : public AiActionUnitBaseConfig {
public:
    float DistanceToAttack = 4.0f;  ///< world units, a plain distance
    float MoveDelay = 0.55f;        ///< seconds of game time per leg
    const UnitPart::EmotionConfig* KillEmotion = nullptr;
    float MinDistanceToStop = 25.0f;  ///< world units beyond which legs count toward giving up
    float MinTimeToStop = 2.0f;       ///< legs times `MoveDelay` beyond that distance before giving up

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("DistanceToAttack", DistanceToAttack);
        visit("MoveDelay", MoveDelay);
        visit("KillEmotion", KillEmotion);
        visit("MinDistanceToStop", MinDistanceToStop);
        visit("MinTimeToStop", MinTimeToStop);
    }
};

class PursueWantedAIAction : public AiActionUnitBase<PursueWantedAIActionConfig> {
public:
    PursueWantedAIAction(ISceneObject& target, const PursueWantedAIActionConfig& config);
    ~PursueWantedAIAction() override;

    void Dispose() override { Exit(); }
    /// The unit being pursued, or a null handle.
    const UnitPart::UnitIdProxy& PursuedTarget() const { return target; }
    float TimeOnOutOfRange() const { return timeOnOutOfRange; }

protected:
    StepSequence Implementation() override;
    StepSequence InterruptImplementation() override;
    void ResetImplementation() override { Exit(); }

private:
    void ClearTarget();
    void Exit();
    void OnTargetDead(const UnitPart::UnitIdProxy& unit, const InGameObjectIdProxy& killer);
    void OnTargetAvailability(const UnitPart::UnitIdProxy& unit, bool available);

    Engine::Ref<WeaponPart::IWeaponController>
        weaponController;  // may go before the action at the level's end
    Engine::Vector3 direction;
    float distance = 0.0f;
    UnitPart::UnitIdProxy target;
    float timeOnOutOfRange = 0.0f;
    std::array<const ObjectTag*, 1> wantedTags{};
};

}  // namespace MainProject
