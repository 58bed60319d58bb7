/*
 * Entry points that turn a caller's wishes into the arguments of the corner walk and the detour
 * walk, plus a direct search for a navigable point to flee to. The walks run as step sequences,
 * while the point search finishes within its call.
 */
#include "citylife/ai/movement/MoveExtensions.h"

#include <utility>

#include "citylife/ai/movement/INavigationQueries.h"
#include "citylife/ai/movement/NavigationWalks.h"
#include "platform/core/Transform.h"

namespace MainProject {

StepSequence MoveExtensions::MoveByNavigation(UnitPart::IUnit* unit, Engine::Vector3 targetPosition,
                                              std::optional<NavigationParams> navigationParams) {
    // No interrupt and a limit of 0, meaning none. The final true clears the old direction before
    // the path is asked for, so a unit without a path stops instead of drifting on.
    return NavigationWalks::CornerWalk(unit, targetPosition,
                                       navigationParams.value_or(DefaultNavigationParams), NeedInterrupt(),
                                       0.0f, true);
}

StepSequence MoveExtensions::MoveByNavigation(UnitPart::IUnit* unit, Engine::Vector3 targetPosition,
                                              NeedInterrupt needInterrupt,
                                              std::optional<NavigationParams> navigationParams,
                                              float maxNavigationTime) {
    // The final false leaves the current direction until the first step writes a new one, so walks
    // can follow each other without a halt. If no path is found, the old direction stays.
    return NavigationWalks::CornerWalk(unit, targetPosition,
                                       navigationParams.value_or(DefaultNavigationParams),
                                       std::move(needInterrupt), maxNavigationTime, false);
}

StepSequence MoveExtensions::MoveByNavigationAroundTarget(UnitPart::IUnit* unit,
                                                          Engine::Vector3 targetPosition,
                                                          NeedInterrupt needInterrupt,
                                                          Engine::Transform& aroundTarget,
                                                          bool moveToFinishAccurate) {
    // The scene object is passed, not the transform, because the walk holds it in a handle it can
    // check for null at each step.
    return NavigationWalks::DetourWalk(unit, targetPosition, std::move(needInterrupt),
                                       &aroundTarget.GetObject(), moveToFinishAccurate);
}

std::optional<Engine::Vector3> MoveExtensions::FindPathRecursevelly(Engine::Vector3 point,
                                                                    Engine::Vector3 norma, float range,
                                                                    float sampleDistance, int maxDepth) {
    INavigationQueries& queries = INavigationQueries::Current();
    // A quarter turn clockwise seen from above, written out so the probes lie exactly to the side.
    const Engine::Vector3 side{norma.z, norma.y, -norma.x};
    Engine::NavMeshHit hit;
    for (int i = 1; i <= maxDepth; ++i) {
        // With range 10 and maxDepth 3 the probes lie 10, 20 and 30 units out, at most nine
        // queries. That holds for a norma of length one, as its length scales the reach.
        const float reach = range * static_cast<float>(i);
        // Straight ahead comes before the sides at each distance. For norma (0, 0, 1) side is (1,
        // 0, 0), so the order is +z, +x, -x.
        for (const Engine::Vector3 probe :
             {point + norma * reach, point + side * reach, point - side * reach}) {
            if (queries.SamplePosition(probe, hit, sampleDistance)) {
                return hit.Position;
            }
        }
    }
    // Also the answer, without a single probe, when maxDepth is 0 or less.
    return std::nullopt;
}

}  // namespace MainProject
