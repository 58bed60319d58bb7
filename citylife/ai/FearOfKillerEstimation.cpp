/*
 * Scores how near the closest remembered killer is, leaving out those with excluded tags. The
 * unit's stats hold the memory of killers, and NearestKiller picks from it.
 */
#include "citylife/ai/FearOfKillerEstimation.h"

#include "frame/ids/IInGameObject.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/stats/IUnitStats.h"
#include "units/stats/UnitStatsExtensions.h"

namespace MainProject {

TOWNHOLD_REFLECTED(DistanceToKillerEstimationConfig);

std::unique_ptr<Estimation> DistanceToKillerEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<FearOfKillerEstimation>(target, *this);
}

// Unit() can be used here because the base class is constructed before the members. The stats
// pointer is kept from then on and not fetched again.
FearOfKillerEstimation::FearOfKillerEstimation(ISceneObject& target,
                                               const DistanceToKillerEstimationConfig& config)
    : EstimationUnitBase(target, config), stats(Unit() != nullptr ? Unit()->Stats() : nullptr) {}

void FearOfKillerEstimation::EvaluateScore() {
    Score = 0.0f;
    if (stats == nullptr || stats->KillersMemory().empty()) {
        return;
    }
    const Engine::Vector3 from = Target().transform().Position();
    const InGameObjectIdProxy nearest =
        UnitPart::UnitStatsExtensions::NearestKiller(stats, from, Config().ExcludeTags);
    const IInGameObject* closest = nearest.Value();
    // The memory can hold killers and still yield none, for example when the nearest proxy no
    // longer resolves to an object; the score then stays 0.
    if (closest != nullptr) {
        Score = EvaluateClamped(Config().DistanceCurve,
                                Engine::Vector3::Distance(closest->transform().Position(), from));
    }
}

}  // namespace MainProject
