#pragma once

#include "citylife/ai/AiActionUnitBase.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/movement/SpeedState.h"

namespace MainProject::UnitPart {
class EmotionConfig;
}
namespace MainProject::UnitPart {
class IUnitMoveController;
}
namespace MainProject::WeaponPart {
class IWeaponController;
class WeaponConfig;
}  // namespace MainProject::WeaponPart

namespace MainProject {

class TeamConfig;

/// A robber picking on the nearest citizen: it walks up in short legs and, within reach, draws its
/// weapon and hands the victim to its weapon owner. Once the victim is gone, for whatever reason, the
/// robber joins the bandits for good and is pleased.
class KillCitizenAiActionConfig : public AiActionUnitBaseConfig {
public:
    float MoveDelay = 0.35f;           ///< game seconds per leg
    float PleasurePerKill = 25.0f;     ///< pleasure gained when the victim goes
    float SqrDistanceToAttack = 4.0f;  ///< squared world units
    float SearchDelay = 1.2f;          ///< game seconds between two searches for the nearest citizen
    const TeamConfig* BanditConfig = nullptr;
    const WeaponPart::WeaponConfig* ActiveWeapon = nullptr;
    const UnitPart::EmotionConfig* KillEmotion = nullptr;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("MoveDelay", MoveDelay);
        visit("PleasurePerKill", PleasurePerKill);
        visit("SqrDistanceToAttack", SqrDistanceToAttack);
        visit("SearchDelay", SearchDelay);
        visit("BanditConfig", BanditConfig);
        visit("ActiveWeapon", ActiveWeapon);
        visit("KillEmotion", KillEmotion);
    }
};

class KillCitizenAiAction : public AiActionUnitBase<KillCitizenAiActionConfig> {
public:
    KillCitizenAiAction(ISceneObject& target, const KillCitizenAiActionConfig& config);
    ~KillCitizenAiAction() override;

    bool CanBeInterrupted() const override { return true; }
    void Dispose() override { ClearClosestCitizen(); }
    /// The victim, or a null handle.
    const UnitPart::UnitIdProxy& Victim() const { return closestCitizen; }

protected:
    StepSequence Implementation() override;
    StepSequence InterruptImplementation() override;
    void ResetImplementation() override { Exit(); }

private:
    /// Looks for the nearest citizen when the last search is old enough.
    void SearchCitizen();
    void ClearClosestCitizen();
    void Exit();
    void OnVictimDead(const UnitPart::UnitIdProxy& unit, const InGameObjectIdProxy& killer);
    void OnVictimAvailability(const UnitPart::UnitIdProxy& unit, bool available);

    Engine::Ref<WeaponPart::IWeaponController> weaponController;  // weak: the unit may go first
    // Weak too: a closing level may destroy the unit before the brain that disposes this action.
    Engine::Ref<UnitPart::IUnitMoveController> mover;
    void SetSpeed(UnitPart::SpeedState state) const;
    UnitPart::UnitIdProxy closestCitizen;
    Engine::Vector3 direction;
    float nextSearchTime = 0.0f;
};

}  // namespace MainProject
