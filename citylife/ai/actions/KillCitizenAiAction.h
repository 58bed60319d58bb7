#pragma once

#include "citylife/ai/actions/ChaseTargetAiActionBase.h"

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

class KillCitizenAiAction : public ChaseTargetAiActionBase<KillCitizenAiActionConfig> {
public:
    KillCitizenAiAction(ISceneObject& target, const KillCitizenAiActionConfig& config);

    /// The victim, or a null handle.
    const UnitPart::UnitIdProxy& Victim() const { return Watched(); }

protected:
    StepSequence Implementation() override;
    const UnitPart::EmotionConfig* KillEmotion() const override { return Config().KillEmotion; }
    /// Whoever took the victim, the robber has shown what it is.
    void OnWatchedUnavailable() override;

private:
    /// Looks for the nearest citizen when the last search is old enough.
    void SearchCitizen();

    float nextSearchTime = 0.0f;
};

}  // namespace MainProject
