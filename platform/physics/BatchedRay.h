#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class PhysicsWorld;

/// A ray an object casts once every physics step down its own up axis, such as a unit's ground check.
/// While it is started, the physics layer casts it right after each step together with every other
/// started ray, back to back while the library's data is still at hand, and `Cast` hands out that answer
/// when the ray and everything a ray can meet are as they were then; otherwise it asks at once. Either
/// way `Cast` answers exactly as `Physics::Raycast` with all layers and triggers ignored would at that
/// moment.
class BatchedRay {
public:
    BatchedRay() = default;
    ~BatchedRay();
    BatchedRay(const BatchedRay&) = delete;
    BatchedRay& operator=(const BatchedRay&) = delete;

    /// Casts after every step from now on, from `raise` above `transform`'s position down its up axis,
    /// `raise + reach` long. The transform must outlive the ray or its `Stop`.
    void Start(const Transform& transform, float raise, float reach);
    /// No more casts after the steps.
    void Stop();
    /// The nearest solid shape on that ray from `transform` as it is now, into `hit` (cleared when none).
    bool Cast(const Transform& transform, float raise, float reach, RaycastHit& hit);

    /// Whether the last `Cast` used the answer cast after the step (for tests and benchmarks).
    bool LastCastWasBatched() const { return lastBatched; }

private:
    friend class PhysicsWorld;

    struct Ray {
        Vector3 origin;
        Vector3 direction;
        float length = 0;
    };
    static Ray From(const Transform& transform, float raise, float reach);
    static bool Same(const Ray& a, const Ray& b);
    /// The world's batch, in two passes over every ray so that the casts run back to back: the ray from
    /// the source as it is now, then the cast with the world's query state `epoch`.
    void AimAfterStep();
    void CastAfterStep(PhysicsWorld& world, uint64_t epoch);

    const Transform* source = nullptr;  ///< set while started
    float raise = 0;
    float reach = 0;
    PhysicsWorld* world = nullptr;  ///< where it is registered, null when not
    size_t slot = 0;                ///< its place in that world's list
    uint64_t castEpoch = 0;         ///< the world's query state when `answer` was cast; 0 for none
    Ray cast;
    Vector3 castDirection;  ///< `cast`'s direction made unit length, and its length cut, as a query does
    float castLength = 0;
    bool castable = false;
    bool found = false;
    RaycastHit answer;
    bool lastBatched = false;
};

}  // namespace Engine
