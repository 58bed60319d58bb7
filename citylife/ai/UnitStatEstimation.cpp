/*
 * Scores one of the unit's stats through a curve, using the stats pointer taken at creation.
 */
#include "citylife/ai/UnitStatEstimation.h"

#include "frame/units/IUnit.h"
#include "platform/data/TypeRegistry.h"
#include "units/stats/UnitStatsExtensions.h"

namespace MainProject {

TOWNHOLD_REFLECTED(UnitStatEstimationConfig);

std::unique_ptr<Estimation> UnitStatEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<UnitStatEstimation>(target, *this);
}

UnitStatEstimation::UnitStatEstimation(ISceneObject& target, const UnitStatEstimationConfig& config)
    : EstimationUnitBase(target, config), stats(Unit() != nullptr ? Unit()->Stats() : nullptr) {}

void UnitStatEstimation::EvaluateScore() {
    // The curve is read without clamping, so a value above 1 goes into GetScore's product as it
    // is, while one at or below 0 makes the whole action score 0.
    Score =
        stats != nullptr
            ? Config().EstimationCurve.Evaluate(UnitPart::UnitStatsExtensions::Get(stats, Config().StatType))
            : 0.0f;
}

}  // namespace MainProject
