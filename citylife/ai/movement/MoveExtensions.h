#pragma once

#include <functional>
#include <optional>

#include "citylife/ai/movement/NavigationParams.h"
#include "frame/steps/StepSequence.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace MainProject::UnitPart {
class IUnit;
}

namespace MainProject {

/// Walks of AI units over the navigation mesh, written as step sequences that unit actions yield as
/// nested steps. A walk asks for its path once and then, every frame, writes the horizontal direction
/// toward its current corner into the unit's `IUnitInputProvider`; the unit's locomotion does the rest.
/// A walk ends at once when the unit, its input provider or a path is missing, and a unit destroyed
/// mid-walk ends it at its next step.
class MoveExtensions {
public:
    /// Asked once per step while the target is out of reach; a walk stops as soon as it answers true.
    using NeedInterrupt = std::function<bool()>;

    static constexpr NavigationParams AccuracyWithSample{1.0f, 0.15f, 0.8f};
    static constexpr NavigationParams MeleeAttackParams{std::nullopt, 1.5f, 0.8f};
    static constexpr NavigationParams WithSample{1.0f, 0.66f, 0.8f};
    /// Used by a walk given no parameters.
    static constexpr NavigationParams DefaultNavigationParams{std::nullopt, 0.66f, 0.8f};

    /// Turning aside from an avoided transform.
    static constexpr float DETOUR_CONE_DEGREES = 25.0f;  ///< a course this close to it points at it
    static constexpr float SIDE_PROBE_DISTANCE = 4.0f;   ///< world units toward the avoided transform
    static constexpr float SIDE_PROBE_RADIUS = 1.0f;     ///< world units around that probe point
    static constexpr float SIDE_PROBE_INTERVAL = 0.5f;   ///< game seconds between two probes, at least
    static constexpr float DETOUR_TURN_DEGREES = 45.0f;  ///< turned away from the course, about the vertical
    static constexpr float DETOUR_LENGTH = 7.0f;         ///< world units from the unit to the detour point
    static constexpr float DETOUR_REACH = 1.0f;          ///< squared world units, every corner
    static constexpr float DETOUR_FINISH_REACH = 0.1f;   ///< squared world units, the goal when accurate

    /// Walks `unit` to `targetPosition`; clears its move direction at the start and at the end.
    static StepSequence MoveByNavigation(UnitPart::IUnit* unit, Engine::Vector3 targetPosition,
                                         std::optional<NavigationParams> navigationParams = std::nullopt);
    /// A walk that `needInterrupt` (may be empty) can stop, and that ends, leaving the unit's direction as
    /// it is, once `maxNavigationTime` seconds of game time have passed (0 or less: no limit; -1 for none).
    static StepSequence MoveByNavigation(UnitPart::IUnit* unit, Engine::Vector3 targetPosition,
                                         NeedInterrupt needInterrupt,
                                         std::optional<NavigationParams> navigationParams,
                                         float maxNavigationTime);
    /// A walk that turns 45 degrees aside, onto a short detour, whenever its course points at
    /// `aroundTarget` (a destroyed one is no longer avoided). `moveToFinishAccurate` narrows the arrival
    /// at the goal.
    static StepSequence MoveByNavigationAroundTarget(UnitPart::IUnit* unit, Engine::Vector3 targetPosition,
                                                     NeedInterrupt needInterrupt,
                                                     Engine::Transform& aroundTarget,
                                                     bool moveToFinishAccurate);

    /// A navigable point away from `point`: probes within `sampleDistance` of point + norma * range * i,
    /// then of the point that far to its right (`norma` turned 90 degrees clockwise seen from above), then
    /// to its left, for i = 1..`maxDepth`, and answers the first point found.
    static std::optional<Engine::Vector3> FindPathRecursevelly(Engine::Vector3 point, Engine::Vector3 norma,
                                                               float range, float sampleDistance,
                                                               int maxDepth);
};

}  // namespace MainProject
