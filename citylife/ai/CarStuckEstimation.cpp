/*
 * Scores a car 1 once its position has hardly changed over enough checks in a row, and also while
 * it is found in reverse. Evaluations between two checks repeat the last result, so asking often
 * does not lengthen the time counted as standing still.
 */
#include "citylife/ai/CarStuckEstimation.h"

#include "citylife/cars/ICar.h"
#include "citylife/cars/ICarInputProvider.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(CarStuckEstimationConfig);

std::unique_ptr<Estimation> CarStuckEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<CarStuckEstimation>(target, *this);
}

bool CarStuckEstimationConfig::IsValidFor(ISceneObject& target) const {
    return EstimationCarBaseConfig::IsValidFor(target) &&
           ISceneObjectExtensions::GetComponent<ICarInputProvider>(&target) != nullptr;
}

namespace {

Engine::Vector3 PositionOf(const ICar* car, const ISceneObject& target) {
    return car != nullptr ? car->transform().Position() : target.transform().Position();
}

}  // namespace

// The first check falls one delay after construction; until then the score is 0.
CarStuckEstimation::CarStuckEstimation(ISceneObject& target, const CarStuckEstimationConfig& config)
    : EstimationCarBase(target, config),
      carProvider(ISceneObjectExtensions::GetComponent<ICarInputProvider>(&target)),
      lastPosition(PositionOf(Car(), target)),
      nextCheckTime(Engine::Time::GameTime() + config.DelayToCheck) {}

void CarStuckEstimation::EvaluateScore() {
    const float time = Engine::Time::GameTime();
    if (time < nextCheckTime) {
        Score = lastScoreValue;
        return;
    }
    // Backing out counts as stuck without moving the check on, so every later evaluation says so too.
    if (carProvider != nullptr && carProvider->TransmissionState() == TransmissionState::Reverse) {
        // The last position and the still time are left alone, so the first check after reversing
        // measures from where the car was at the check before it.
        Score = 1.0f;
        return;
    }
    nextCheckTime = time + Config().DelayToCheck;
    const Engine::Vector3 position = PositionOf(Car(), Target());
    difference = (position - lastPosition).SqrMagnitude();
    lastPosition = position;
    // The limit is squared: 0.1 m² is about 0.32 m. A car that moved 0.5 m gives 0.25 and counts
    // as moving.
    if (difference <= STILL_SQUARED_DISTANCE) {
        // Adds the set delay, not the time that really passed. With the defaults of 0.5 and 2.0,
        // the fourth still check in a row gives 1; a single moving check starts the count over.
        timeOnNotMoved += Config().DelayToCheck;
        lastScoreValue = timeOnNotMoved >= Config().MinTimeToEstimation ? 1.0f : 0.0f;
    } else {
        timeOnNotMoved = 0.0f;
        lastScoreValue = 0.0f;
    }
    Score = lastScoreValue;
}

}  // namespace MainProject
