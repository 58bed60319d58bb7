#pragma once

#include <limits>

#include "platform/core/math/Geometry.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/layers/QueryTriggerInteraction.h"

namespace Engine {

class Collider;

/// What a query into a caller's buffer wrote: how many results, and whether more were found than the
/// buffer holds (then it holds the first ones in the query's own order). Reads as the count.
struct QueryCount {
    int Count = 0;
    bool Truncated = false;

    operator int() const { return Count; }
};

/// Scene-wide physics: queries against the shapes that are switched on, collision switches and the
/// gravity. Shapes and bodies step at `Time::FIXED_STEP`, once per physics step of the frame loop;
/// queries see the state of the last step (shapes switched on since then included).
class Physics {
public:
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
    static constexpr int ALL_LAYERS = ~0;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
    /// Rays are cut to this length, world units.
    static constexpr float MAX_RAY_DISTANCE = 100000.0f;

    /// The nearest shape on the ray within `maxDistance`; false (and `hit` cleared) when none. A ray
    /// starting inside a shape does not hit that shape. One pass through Bullet that skips the shapes the
    /// mask or the trigger choice leaves out, so a nearer trigger never hides what lies behind it.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every shape on the ray, nearest first, one hit per shape, into `hits`; returns how many were
    /// written (never more than `capacity`; the farther ones are left out).
    static QueryCount RaycastAll(Vector3 origin, Vector3 direction, RaycastHit* hits, int capacity,
                                 float maxDistance = INFINITE_DISTANCE,
                                 int layerMask = DEFAULT_RAYCAST_LAYERS,
                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The shapes touching or inside the ball, into `results`; returns how many were written (never more
    /// than `capacity`; the rest are left out).
    static QueryCount OverlapSphere(Vector3 center, float radius, Collider** results, int capacity,
                                    int layerMask = ALL_LAYERS,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// With `a` placed at (positionA, rotationA) and `b` at (positionB, rotationB), each with its own
    /// object's scale: whether they overlap, and then the direction (unit) to move `a` by `distance` (world
    /// units) to separate them.
    static bool ComputePenetration(const Collider& a, Vector3 positionA, Quaternion rotationA,
                                   const Collider& b, Vector3 positionB, Quaternion rotationB,
                                   Vector3& direction, float& distance);

    /// While ignored, the two shapes pass through each other and raise nothing (a running pair ends
    /// without an exit); restoring them lets them touch again from the next step.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    /// The same for all shapes on two layers (0..31).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Metres per second squared; (0, -9.81, 0) unless set.
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    /// Whether queries left at `UseGlobal` report triggers; true unless set.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    /// Facility hooks: step the world once per physics step; drop it and every setting.
    static void Install();
    static void Reset();
};

}  // namespace Engine
