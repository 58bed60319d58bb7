/*
 * Scores the distance from the owner to the closest unit holding one of the configured tags. The
 * search is left to GetClosestUnit, and the score stays 0 when there are no tags or no available
 * unit.
 */
#include "citylife/ai/DistanceToObjectKeys.h"

#include "frame/helpers/DistanceExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(DistanceToObjectTagsEstimationConfig);

std::unique_ptr<Estimation> DistanceToObjectTagsEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<DistanceToObjectKeys>(target, *this);
}

void DistanceToObjectKeys::EvaluateScore() {
    Score = 0.0f;
    const auto& tags = Config().EstimationTags;
    if (tags.empty()) {
        return;
    }
    const Engine::Vector3 from = Target().transform().Position();
    const UnitPart::UnitIdProxy closest = Helpers::DistanceExtensions::GetClosestUnit(from, tags);
    // Must come before Value() is dereferenced below, and it also drops a unit that was found but
    // is not available.
    if (!closest.IsAvailable()) {
        return;
    }
    const float distance = Engine::Vector3::Distance(closest.Value()->transform().Position(), from);
    Score = EvaluateClamped(Config().DistanceCurve, distance);
}

}  // namespace MainProject
