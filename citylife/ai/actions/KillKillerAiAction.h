#pragma once

#include <vector>

#include "citylife/ai/actions/ChaseTargetAiActionBase.h"

namespace MainProject {

class ObjectTag;

/// Revenge: going after the nearest killer the unit remembers (to its car when it drives) and
/// handing it to the weapon owner within reach, with whatever weapon the unit holds.
class KillKillerAiActionConfig : public AiActionUnitBaseConfig {
public:
    float SqrDistanceToAttack = 4.0f;           ///< squared world units
    float MoveDelay = 0.55f;                    ///< game seconds per leg
    std::vector<const ObjectTag*> ExcludeTags;  ///< killers holding any of these are left alone
    const UnitPart::EmotionConfig* KillEmotion = nullptr;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("SqrDistanceToAttack", SqrDistanceToAttack);
        visit("MoveDelay", MoveDelay);
        visit("ExcludeTags", ExcludeTags);
        visit("KillEmotion", KillEmotion);
    }
};

/// A unit without a weapon owner still chases the killer but can hand it to nobody.
class KillKillerAiAction : public ChaseTargetAiActionBase<KillKillerAiActionConfig> {
public:
    KillKillerAiAction(ISceneObject& target, const KillKillerAiActionConfig& config);

    /// The killer chased, or a null handle.
    const UnitPart::UnitIdProxy& Killer() const { return Watched(); }

protected:
    StepSequence Implementation() override;
    const UnitPart::EmotionConfig* KillEmotion() const override { return Config().KillEmotion; }
    /// Lets the killer go, though the chase runs on to its next step.
    void OnWatchedUnavailable() override;

private:
    /// The nearest remembered killer not excluded by tag, as a unit; null without one.
    UnitPart::IUnit* NearestKiller() const;
};

}  // namespace MainProject
