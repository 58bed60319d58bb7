/*
 * Turns the positions of a unit and a threat into one goal point. It makes up to three attempts
 * and returns at the first that yields something, so the caller gets a point in every case.
 */
#include "citylife/ai/actions/FlightDestination.h"

#include "citylife/ai/movement/INavigationQueries.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "platform/nav/NavMeshHit.h"

namespace MainProject {

Engine::Vector3 FlightDestination::Choose(Engine::Vector3 unitPosition, Engine::Vector3 threatPosition,
                                          float escapeRange, float sampleDistance) {
    const Engine::Vector3 difference = unitPosition - threatPosition;
    const float length = difference.Magnitude();
    // A unit exactly on the threat has no way to point; the zero vector avoids a division by zero.
    Engine::Vector3 direction = length > 0.0f ? difference / length : Engine::Vector3{};
    // Flattened after the division, so height shortens the reach: a difference of (3, 4, 0) gives
    // (0.6, 0, 0), and a range of 10 leads 6 units away.
    direction.y = 0.0f;
    Engine::NavMeshHit hit;
    if (INavigationQueries::Current().SamplePosition(unitPosition + direction * escapeRange, hit,
                                                     sampleDistance)) {
        return hit.Position;
    }
    // The probe's step and radius are given the other way round than above, as the flight was tuned.
    if (const auto found = MoveExtensions::FindPathRecursevelly(unitPosition, direction, sampleDistance,
                                                                escapeRange, SEARCH_DEPTH)) {
        return *found;
    }
    return threatPosition - difference;
}

}  // namespace MainProject
