/*
 * Scores the distance to the closest unit holding the game's wanted tag, whether it is on foot or
 * in a car. The tag is read once in the constructor, and each evaluation then searches afresh.
 */
#include "citylife/ai/DistanceToWantedEstimation.h"

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/helpers/DistanceExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/UnitExtensions.h"

namespace MainProject {

TOWNHOLD_REFLECTED(DistanceToWantedEstimationConfig);

std::unique_ptr<Estimation> DistanceToWantedEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<DistanceToWantedEstimation>(target, *this);
}

// The tag sits in a one-element array because GetClosestUnit takes a list of tags. Without a game
// config it is null, and the score stays 0 for the life of this estimation.
DistanceToWantedEstimation::DistanceToWantedEstimation(ISceneObject& target,
                                                       const DistanceToWantedEstimationConfig& config)
    : EstimationUnitBase(target, config),
      wantedTags{Game::GameConfig != nullptr ? Game::GameConfig->WantedTag : nullptr} {}

void DistanceToWantedEstimation::EvaluateScore() {
    Score = 0.0f;
    if (wantedTags[0] == nullptr) {
        return;
    }
    const Engine::Vector3 from = Target().transform().Position();
    const UnitPart::UnitIdProxy closest = Helpers::DistanceExtensions::GetClosestUnit(from, wantedTags);
    const UnitPart::IUnit* unit = closest.Value();
    // A unit that is not available still counts while it has a current car.
    if (unit == nullptr || !(unit->IsAvailable() || unit->CurrentCar() != nullptr)) {
        return;
    }
    const Engine::Vector3 at = UnitPart::UnitExtensions::GetActiveTransform(*unit).Position();
    Score = EvaluateClamped(Config().DistanceCurve, Engine::Vector3::Distance(at, from));
}

}  // namespace MainProject
