#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

TOWNHOLD_ENGINE_FACILITY(Physics, &Physics::Install, &Physics::Reset);

using BulletMath::FromBullet;
using BulletMath::ToBullet;

namespace {

const Vector3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};
// Overlap queries count shapes that touch within this distance, world units.
constexpr float TOUCH_TOLERANCE = 1e-4f;
constexpr float MIN_QUERY_RADIUS = 1e-4f;

struct Settings {
    Vector3 gravity = DEFAULT_GRAVITY;
    bool queriesHitTriggers = true;
    bool installed = false;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

bool InMask(int layerMask, int layer) {
    // Objects on a layer outside 0..31 count as "Default".
    const int bit = layer >= 0 && layer < 32 ? layer : 0;
    return ((layerMask >> bit) & 1) != 0;
}

bool WantsTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return Current().queriesHitTriggers;
}

/// Collects every hit along a ray; which of them count is decided afterwards, per shape.
class RayHits : public btCollisionWorld::RayResultCallback {
public:
    struct Raw {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };
    std::vector<Raw> hits;

    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A compound reports its child's index as the triangle index.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hits.push_back(Raw{result.m_collisionObject, child, result.m_hitFraction, normal});
        return m_closestHitFraction;
    }
};

/// Collects the shapes a probe object touches.
class ProbeContacts : public btCollisionWorld::ContactResultCallback {
public:
    ProbeContacts(const btCollisionObject& probe, const PhysicsWorld& world) : probe(probe), world(world) {}

    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        if (point.getDistance() > TOUCH_TOLERANCE) {
            return 0;
        }
        const bool probeFirst = first->getCollisionObject() == &probe;
        Collider* collider =
            world.ColliderAt(probeFirst ? second->getCollisionObject() : first->getCollisionObject(),
                             probeFirst ? secondIndex : firstIndex);
        if (collider != nullptr && std::find(found.begin(), found.end(), collider) == found.end()) {
            found.push_back(collider);
        }
        return 0;
    }

private:
    const btCollisionObject& probe;
    const PhysicsWorld& world;
};

/// Keeps the deepest point between two shapes, its normal turned to push the first one out.
class Deepest : public btCollisionWorld::ContactResultCallback {
public:
    explicit Deepest(const btCollisionObject& first) : first(first) {}

    float distance = 0;
    btVector3 normal{0, 0, 0};

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < distance) {
            distance = point.getDistance();
            // Bullet's normal points from the second object towards the first.
            normal = a->getCollisionObject() == &first ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0;
    }

private:
    const btCollisionObject& first;
};

}  // namespace

int Physics::RaycastAll(Vector3 origin, Vector3 direction, RaycastHit* hits, int capacity, float maxDistance,
                        int layerMask, QueryTriggerInteraction triggers) {
    const Vector3 unit = direction.Normalized();
    const float length = std::min(maxDistance, MAX_RAY_DISTANCE);
    if (hits == nullptr || capacity <= 0 || unit.SqrMagnitude() == 0.0f || !(length > 0.0f)) {
        return 0;
    }
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (world == nullptr) {
        return 0;
    }
    world->SyncForQuery();
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    RayHits found;
    world->Dynamics().rayTest(from, to, found);

    const bool withTriggers = WantsTriggers(triggers);
    std::vector<RaycastHit> kept;
    for (const RayHits::Raw& raw : found.hits) {
        Collider* collider = world->ColliderAt(raw.object, raw.child);
        if (collider == nullptr || !collider->state->placed ||
            !InMask(layerMask, collider->GetObject().Layer()) ||
            (collider->state->placedAsTrigger && !withTriggers)) {
            continue;
        }
        const float distance = raw.fraction * length;
        // A mesh may be met on several triangles: keep the nearest per shape.
        auto same = std::find_if(kept.begin(), kept.end(),
                                 [collider](const RaycastHit& h) { return h.Collider == collider; });
        if (same != kept.end() && same->Distance <= distance) {
            continue;
        }
        RaycastHit hit;
        hit.Collider = collider;
        hit.Distance = distance;
        hit.Point = origin + unit * distance;
        hit.Normal = FromBullet(raw.normal).Normalized();
        if (same != kept.end()) {
            *same = hit;
        } else {
            kept.push_back(hit);
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    const int count = std::min(capacity, static_cast<int>(kept.size()));
    std::copy_n(kept.begin(), count, hits);
    return count;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // RaycastAll sorts, so the first of its hits is the nearest.
    hit = RaycastHit{};
    return RaycastAll(origin, direction, &hit, 1, maxDistance, layerMask, triggers) == 1;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(Vector3 center, float radius, Collider** results, int capacity, int layerMask,
                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (results == nullptr || capacity <= 0 || world == nullptr) {
        return 0;
    }
    world->SyncForQuery();
    btSphereShape sphere(std::max(radius, MIN_QUERY_RADIUS));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    ProbeContacts touching(probe, *world);
    world->Dynamics().contactTest(&probe, touching);

    const bool withTriggers = WantsTriggers(triggers);
    int count = 0;
    for (Collider* collider : touching.found) {
        if (count == capacity) {
            break;
        }
        if (!collider->state->placed || !InMask(layerMask, collider->GetObject().Layer()) ||
            (collider->state->placedAsTrigger && !withTriggers)) {
            continue;
        }
        results[count++] = collider;
    }
    return count;
}

bool Physics::ComputePenetration(const Collider& a, Vector3 positionA, Quaternion rotationA,
                                 const Collider& b, Vector3 positionB, Quaternion rotationB,
                                 Vector3& direction, float& distance) {
    direction = Vector3::Zero();
    distance = 0;
    ColliderShape scratchA;
    ColliderShape scratchB;
    const btCollisionShape* shapeA = ColliderShapes::Current(a, scratchA);
    const btCollisionShape* shapeB = ColliderShapes::Current(b, scratchB);
    if (shapeA == nullptr || shapeB == nullptr || &a == &b) {
        return false;
    }
    // Bullet takes shapes by non-const pointer but only reads them here.
    btCollisionObject objectA;
    objectA.setCollisionShape(const_cast<btCollisionShape*>(shapeA));
    objectA.setWorldTransform(ColliderShapes::PoseAt(a, positionA, rotationA));
    btCollisionObject objectB;
    objectB.setCollisionShape(const_cast<btCollisionShape*>(shapeB));
    objectB.setWorldTransform(ColliderShapes::PoseAt(b, positionB, rotationB));
    Deepest deepest(objectA);
    PhysicsWorld::Get().Dynamics().contactPairTest(&objectA, &objectB, deepest);
    if (!(deepest.distance < 0.0f) || deepest.normal.fuzzyZero()) {
        return false;
    }
    direction = FromBullet(deepest.normal).Normalized();
    distance = -deepest.distance;
    return true;
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    PhysicsWorld::Get().SetIgnored(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    const PhysicsWorld* world = PhysicsWorld::Existing();
    return world != nullptr && world->IsIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    LayerTable::SetCollide(layerA, layerB, !ignore);
    if (ignore) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->ForgetDisallowedPairs();
        }
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !LayerTable::Collide(layerA, layerB);
}

Vector3 Physics::Gravity() {
    return Current().gravity;
}

void Physics::SetGravity(Vector3 gravity) {
    Current().gravity = gravity;
}

bool Physics::QueriesHitTriggers() {
    return Current().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value) {
    Current().queriesHitTriggers = value;
}

void Physics::Install() {
    Settings& settings = Current();
    if (settings.installed) {
        return;
    }
    settings.installed = true;
    FrameLoop::Phase(FramePhase::PhysicsStep).Subscribe(&settings, [] {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->Step(Time::FIXED_STEP);
        }
    });
}

void Physics::Reset() {
    PhysicsWorld::Drop();
    LayerTable::Reset();
    Settings& settings = Current();
    settings.gravity = DEFAULT_GRAVITY;
    settings.queriesHitTriggers = true;
}

}  // namespace Engine
