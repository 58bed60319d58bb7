#pragma once

#include <vector>

#include "citylife/ai/actions/ChaseTargetAiActionBase.h"
#include "citylife/ai/actions/TaggedUnitSearch.h"

namespace MainProject::UnitPart {
class UnitFaceController;
}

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

class KillObjectsKeysAction : public ChaseTargetAiActionBase<KillObjectsKeysActionConfig> {
public:
    KillObjectsKeysAction(ISceneObject& target, const KillObjectsKeysActionConfig& config);

    const UnitPart::UnitIdProxy& Victim() const { return search.Unit(); }

protected:
    StepSequence Implementation() override;
    /// Also stops looking at the victim.
    void Exit() override;

private:
    void SearchVictim(bool now);
    void LookAt(Engine::Transform* transform) const;

    Engine::Ref<UnitPart::UnitFaceController> face;
    float sqrDistanceToAttack = 0.0f;
    TaggedUnitSearch search;
};

}  // namespace MainProject
