#include "platform/physics/BatchedRay.h"

#include "platform/core/Transform.h"
#include "platform/physics/NearestRay.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

BatchedRay::~BatchedRay() {
    Stop();
}

BatchedRay::Ray BatchedRay::From(const Transform& transform, float raise, float reach) {
    // The same expressions as a caller of `Physics::Raycast` would write, in one place for both casts.
    const Vector3 up = transform.Up();
    return Ray{transform.Position() + up * raise, -up, reach + raise};
}

bool BatchedRay::Same(const Ray& a, const Ray& b) {
    return Vector3::ExactlyEqual(a.origin, b.origin) && Vector3::ExactlyEqual(a.direction, b.direction) &&
           a.length == b.length;
}

void BatchedRay::Start(const Transform& transform, float rayRaise, float rayReach) {
    source = &transform;
    raise = rayRaise;
    reach = rayReach;
    castEpoch = 0;
    if (world == nullptr) {
        PhysicsWorld::Get().AddBatchedRay(*this);
    }
}

void BatchedRay::Stop() {
    if (world != nullptr) {
        world->RemoveBatchedRay(*this);
    }
    source = nullptr;
    castEpoch = 0;
}

void BatchedRay::AimAfterStep() {
    cast = From(*source, raise, reach);
    castable = NearestRay::Within(cast.direction, cast.length, castDirection, castLength);
}

void BatchedRay::CastAfterStep(PhysicsWorld& physics, uint64_t epoch) {
    castEpoch = epoch;
    answer = RaycastHit{};
    found = castable && NearestRay::Cast(physics, cast.origin, castDirection, castLength, Physics::ALL_LAYERS,
                                         false, answer);
}

bool BatchedRay::Cast(const Transform& transform, float rayRaise, float rayReach, RaycastHit& hit) {
    lastBatched = false;
    PhysicsWorld* physics = PhysicsWorld::Existing();
    if (physics == nullptr) {
        hit = RaycastHit{};
        return false;
    }
    if (source != nullptr) {
        // The next step's cast follows the caller's latest ray.
        raise = rayRaise;
        reach = rayReach;
        if (world == nullptr) {
            // Started before the world was dropped and made again.
            physics->AddBatchedRay(*this);
        }
    }
    const Ray ray = From(transform, rayRaise, rayReach);
    Vector3 unit;
    float length = 0;
    if (!NearestRay::Within(ray.direction, ray.length, unit, length)) {
        // The direct query turns such a ray down before it touches the world.
        hit = RaycastHit{};
        return false;
    }
    // As the direct query does next: shapes switched on since the step are placed, which changes the
    // world's query state when anything moved in it.
    physics->SyncForQuery();
    if (castEpoch != 0 && castEpoch == physics->QueryEpoch() && Same(ray, cast)) {
        lastBatched = true;
        hit = found ? answer : RaycastHit{};
        return found;
    }
    return Physics::Raycast(ray.origin, ray.direction, hit, ray.length, Physics::ALL_LAYERS,
                            QueryTriggerInteraction::Ignore);
}

}  // namespace Engine
