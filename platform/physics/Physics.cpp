/*
 * Answers ray, overlap and penetration queries through Bullet, and keeps the gravity, the trigger
 * default and the collision switches. Ray and sphere queries first bring waiting shape changes
 * into the world, then let a Bullet callback gather hits, which are mapped back to colliders and
 * judged by layer and trigger choice. The penetration test instead compares two shapes at poses
 * given by the caller, outside the simulated scene. Install hooks the world's step into the frame
 * loop, and Reset drops the world and restores the settings.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletClock.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/NearestRay.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/layers/LayerTable.h"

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
    // Stays true through Reset, because the frame loop subscription stays as well.
    bool installed = false;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

bool InMask(int layerMask, int layer) {
    // Objects on a layer outside 0..31 count as "Default".
    const int bit = layer >= 0 && layer < 32 ? layer : 0;
    // With the mask ~(1 << 2), layer 2 reads a 0 and layer 3 a 1; layer 40 is judged by bit 0.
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
    // Reached only for UseGlobal; an explicit choice by the caller overrides the setting.
    return Current().queriesHitTriggers;
}

/// Whether a query with this layer mask and trigger choice counts a shape.
bool Counts(const Collider& collider, int layerMask, bool withTriggers) {
    const ColliderState& state = ColliderShapes::StateOf(collider);
    // The trigger test uses the kind the shape was placed as, so a changed IsTrigger shows in
    // queries only once the world has placed the shape again. The layer is read live.
    return state.placed && InMask(layerMask, collider.GetObject().Layer()) &&
           (withTriggers || !state.placedAsTrigger);
}

/// Collects every hit along a ray; which of them count is decided afterwards, per shape.
class RayHits : public btCollisionWorld::RayResultCallback {
public:
    // A hit copied out of Bullet's callback, with its normal already in world space. The object
    // pointer is not owned, so the hits must be used before the world changes.
    struct Raw {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };
    explicit RayHits(std::vector<Raw>& hits) : hits(hits) { hits.clear(); }

    std::vector<Raw>& hits;

    // Takes the place of Bullet's own group and mask test, so that RaycastAll alone decides what
    // counts.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        hits.push_back(Raw{result.m_collisionObject, ChildOf(result), result.m_hitFraction,
                           WorldNormal(result, normalInWorldSpace)});
        // The fraction is never lowered here, so the ray keeps its full length and Bullet goes on
        // to report farther hits.
        return m_closestHitFraction;
    }

    // Gives -1 when Bullet sends no shape information. ColliderAt then still finds a lone shape,
    // or the only child of a body, but returns null for a body with several.
    static int ChildOf(const btCollisionWorld::LocalRayResult& result) {
        // A compound reports its child's index as the triangle index.
        return result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    }
    static btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
        // A local normal is a direction, so only the rotation of the object's transform is
        // applied, not its position.
        return normalInWorldSpace
                   ? result.m_hitNormalLocal
                   : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    }
};

/// Whether `point` lies inside a body whose only solid shape is a capsule, clear of its surface. Bullet
/// finds no hit on a convex shape for a ray starting inside it, so such a body can be passed over unseen
/// (a unit's ground ray starts inside its own capsule).
bool StartsInsideLoneCapsule(const btCollisionObject& object, const btVector3& point) {
    // Clear of the surface by this much, metres, so that rounding cannot decide it.
    constexpr btScalar INSIDE_BY = 1e-3f;
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape == nullptr || shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        return false;
    }
    const auto& compound = *static_cast<const btCompoundShape*>(shape);
    // With a second shape in the body the ray could still hit that one, so the body must not be
    // skipped as a whole.
    if (compound.getNumChildShapes() != 1 ||
        compound.getChildShape(0)->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) {
        return false;
    }
    const auto& capsule = *static_cast<const btCapsuleShape*>(compound.getChildShape(0));
    // Undoes the body's pose and the capsule's place within it, so the rest of the test can work
    // along the capsule's own axis.
    const btVector3 local = (object.getWorldTransform() * compound.getChildTransform(0)).invXform(point);
    const int axis = capsule.getUpAxis();
    btVector3 nearestOnAxis(0, 0, 0);
    // Clamping finds the nearest point on the capsule's core segment. With a half height of 0.5, a
    // point at 0.8 along the axis is measured from 0.5; with a radius of 0.4 it lies inside when
    // it is less than 0.399 from there.
    nearestOnAxis[axis] = btClamped(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
    const btScalar reach = capsule.getRadius() - INSIDE_BY;
    // The sign check has to come first: for a radius below the margin, reach is negative, and its
    // square would wrongly let points through.
    return reach > 0 && (local - nearestOnAxis).length2() < reach * reach;
}

/// Keeps the nearest hit that counts. Shapes that do not count are passed over inside Bullet, so the
/// ray goes on behind them.
class NearestHit : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(const PhysicsWorld& world, const btVector3& from, int layerMask, bool withTriggers)
        : world(world), from(from), layerMask(layerMask), withTriggers(withTriggers) {}

    // Stays null until a hit counts, which is how Cast tells a miss.
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // A lone shape is judged before Bullet tests it; a body's shapes one by one as they are met.
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == PhysicsWorld::KIND_SHAPE) {
            return Counts(*static_cast<const Collider*>(object->getUserPointer()), layerMask, withTriggers);
        }
        return !StartsInsideLoneCapsule(*object, from);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* found = world.ColliderAt(result.m_collisionObject, RayHits::ChildOf(result));
        if (found == nullptr || !Counts(*found, layerMask, withTriggers)) {
            // Returning the fraction unchanged leaves the ray as long as it was, so shapes behind
            // this one are still tested.
            return m_closestHitFraction;
        }
        collider = found;
        normal = RayHits::WorldNormal(result, normalInWorldSpace);
        m_collisionObject = result.m_collisionObject;
        // Shortens the ray to this hit. Bullet then reports only nearer ones, which is why a later
        // hit can replace this one without comparing distances.
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

private:
    const PhysicsWorld& world;
    btVector3 from;
    int layerMask;
    bool withTriggers;
};

/// Collects the shapes a probe object touches.
class ProbeContacts : public btCollisionWorld::ContactResultCallback {
public:
    ProbeContacts(const btCollisionObject& probe, const PhysicsWorld& world, std::vector<Collider*>& found)
        : found(found), probe(probe), world(world) {
        found.clear();
    }

    std::vector<Collider*>& found;

    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // The distance is negative for overlap and positive for a gap, so a gap of up to 0.0001
        // still counts as touching.
        if (point.getDistance() > TOUCH_TOLERANCE) {
            return 0;
        }
        // Bullet may pass the probe on either side; the collider is looked up from the other side,
        // with that side's child index.
        const bool probeFirst = first->getCollisionObject() == &probe;
        Collider* collider =
            world.ColliderAt(probeFirst ? second->getCollisionObject() : first->getCollisionObject(),
                             probeFirst ? secondIndex : firstIndex);
        // A shape can touch the probe at several points but is listed once. The list is in the
        // order Bullet meets the shapes, not by distance.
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

    // Starting at 0 means that only overlapping points, whose distance is negative, are ever kept.
    float distance = 0;
    btVector3 normal{0, 0, 0};

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Of points at -0.02 and -0.05 the second wins, as the deeper one.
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

bool NearestRay::Within(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    unit = direction.Normalized();
    // The default infinite distance becomes 100000 here, so the end point of the ray stays finite.
    length = std::min(maxDistance, Physics::MAX_RAY_DISTANCE);
    // Rejects a direction without length and a distance of zero or less. Both outputs are written
    // even then, so callers must check the result before using them.
    return unit.SqrMagnitude() != 0.0f && length > 0.0f;
}

bool NearestRay::Cast(PhysicsWorld& world, Vector3 origin, Vector3 direction, float length, int layerMask,
                      bool withTriggers, RaycastHit& hit) {
    hit = RaycastHit{};
    const btVector3 from = ToBullet(origin);
    NearestHit nearest(world, from, layerMask, withTriggers);
    world.Dynamics().rayTest(from, ToBullet(origin + direction * length), nearest);
    if (nearest.collider == nullptr) {
        return false;
    }
    hit.Collider = nearest.collider;
    // The fraction runs along the whole ray: 0.25 on a ray of length 40 is 10 units. The hit point
    // relies on direction being a unit vector.
    hit.Distance = nearest.m_closestHitFraction * length;
    hit.Point = origin + direction * hit.Distance;
    hit.Normal = FromBullet(nearest.normal).Normalized();
    return true;
}

QueryCount Physics::RaycastAll(Vector3 origin, Vector3 direction, RaycastHit* hits, int capacity,
                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0;
    if (hits == nullptr || capacity <= 0 || !NearestRay::Within(direction, maxDistance, unit, length)) {
        return {};
    }
    // Without a world there are no placed shapes to meet, so the query returns an empty result
    // instead of creating one.
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (world == nullptr) {
        return {};
    }
    // Places shapes that were switched on since the last step, so the ray can meet them.
    world->SyncForQuery();
    // Reused from call to call: queries run on the main thread only and call out to nobody.
    static std::vector<RayHits::Raw> raw;
    static std::vector<RaycastHit> kept;
    // The constructor clears raw, so nothing is left over from the previous call.
    RayHits found(raw);
    {
        const BulletClock::Scope timed;
        world->Dynamics().rayTest(ToBullet(origin), ToBullet(origin + unit * length), found);
    }

    const bool withTriggers = WantsTriggers(triggers);
    kept.clear();
    for (const RayHits::Raw& hitRaw : raw) {
        // The raw list holds every hit in no useful order, including shapes that the mask or the
        // trigger choice leaves out.
        Collider* collider = world->ColliderAt(hitRaw.object, hitRaw.child);
        if (collider == nullptr || !Counts(*collider, layerMask, withTriggers)) {
            continue;
        }
        const float distance = hitRaw.fraction * length;
        // A mesh may be met on several triangles: keep the nearest per shape.
        auto same = std::find_if(kept.begin(), kept.end(),
                                 [collider](const RaycastHit& h) { return h.Collider == collider; });
        // If a mesh is met at 7, then at 4, then at 9, its entry is replaced by the 4 and the 9 is
        // skipped.
        if (same != kept.end() && same->Distance <= distance) {
            continue;
        }
        RaycastHit hit;
        hit.Collider = collider;
        hit.Distance = distance;
        hit.Point = origin + unit * distance;
        hit.Normal = FromBullet(hitRaw.normal).Normalized();
        if (same != kept.end()) {
            *same = hit;
        } else {
            kept.push_back(hit);
        }
    }
    // Insertion sort: stable, and no scratch buffer for the handful of hits a ray meets.
    for (size_t i = 1; i < kept.size(); ++i) {
        // The strict comparison keeps hits at equal distances in the order they were found.
        for (size_t j = i; j > 0 && kept[j].Distance < kept[j - 1].Distance; --j) {
            std::swap(kept[j - 1], kept[j]);
        }
    }
    // Cutting comes after sorting, so the hits left out are the farthest. With 5 kept and room for
    // 3, the result is a count of 3 marked as truncated.
    const int count = std::min(capacity, static_cast<int>(kept.size()));
    std::copy_n(kept.begin(), count, hits);
    return {count, static_cast<int>(kept.size()) > capacity};
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Cleared before any check, so the early return below also leaves an empty hit.
    hit = RaycastHit{};
    Vector3 unit;
    float length = 0;
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (world == nullptr || !NearestRay::Within(direction, maxDistance, unit, length)) {
        return false;
    }
    // Synced before the timer starts, so the time spent placing shapes is not counted as part of
    // the ray.
    world->SyncForQuery();
    const BulletClock::Scope timed;
    return NearestRay::Cast(*world, origin, unit, length, layerMask, WantsTriggers(triggers), hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

QueryCount Physics::OverlapSphere(Vector3 center, float radius, Collider** results, int capacity,
                                  int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (results == nullptr || capacity <= 0 || world == nullptr) {
        return {};
    }
    world->SyncForQuery();
    // A radius of zero or less is raised to the minimum, which makes the query a test of
    // practically a single point.
    btSphereShape sphere(std::max(radius, MIN_QUERY_RADIUS));
    // The probe lives on the stack and is never added to the world; the contact test only needs
    // it, and the sphere it points to, during the call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    static std::vector<Collider*> touched;
    ProbeContacts touching(probe, *world, touched);
    {
        const BulletClock::Scope timed;
        world->Dynamics().contactTest(&probe, touching);
    }

    const bool withTriggers = WantsTriggers(triggers);
    QueryCount written;
    for (Collider* collider : touched) {
        if (!Counts(*collider, layerMask, withTriggers)) {
            continue;
        }
        // Checked only once another shape counts: with room for 2 and exactly 2 matches the result
        // is not truncated, and a third match makes it so.
        if (written.Count == capacity) {
            written.Truncated = true;
            break;
        }
        results[written.Count++] = collider;
    }
    return written;
}

bool Physics::ComputePenetration(const Collider& a, Vector3 positionA, Quaternion rotationA,
                                 const Collider& b, Vector3 positionB, Quaternion rotationB,
                                 Vector3& direction, float& distance) {
    direction = Vector3::Zero();
    distance = 0;
    // Both scratch shapes live to the end of the function, past the pair test that reads the shape
    // pointers returned below.
    ColliderShape scratchA;
    ColliderShape scratchB;
    const btCollisionShape* shapeA = ColliderShapes::Current(a, scratchA);
    const btCollisionShape* shapeB = ColliderShapes::Current(b, scratchB);
    // Either shape may be missing, for instance a mesh without triangles, and a shape cannot be
    // pushed out of itself.
    if (shapeA == nullptr || shapeB == nullptr || &a == &b) {
        return false;
    }
    // Bullet takes shapes by non-const pointer but only reads them here.
    btCollisionObject objectA;
    objectA.setCollisionShape(const_cast<btCollisionShape*>(shapeA));
    // The pose comes from the arguments, set on a temporary object, so the collider's own object
    // in the world is not moved.
    objectA.setWorldTransform(ColliderShapes::PoseAt(a, positionA, rotationA));
    btCollisionObject objectB;
    objectB.setCollisionShape(const_cast<btCollisionShape*>(shapeB));
    objectB.setWorldTransform(ColliderShapes::PoseAt(b, positionB, rotationB));
    Deepest deepest(objectA);
    {
        const BulletClock::Scope timed;
        // Bullet needs a world to run the pair test, so this creates one if there is none. The two
        // temporary objects are not added to it.
        PhysicsWorld::Get().Dynamics().contactPairTest(&objectA, &objectB, deepest);
    }
    // Shapes that merely touch do not overlap, and without a usable normal there is no direction
    // to push in.
    if (!(deepest.distance < 0.0f) || deepest.normal.fuzzyZero()) {
        return false;
    }
    direction = FromBullet(deepest.normal).Normalized();
    // Bullet gives overlap as a negative distance, so -0.05 becomes a push of 0.05.
    distance = -deepest.distance;
    return true;
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // Creates the world if needed, so the pair is remembered even when it is set before anything
    // else uses physics.
    PhysicsWorld::Get().SetIgnored(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    const PhysicsWorld* world = PhysicsWorld::Existing();
    // Ignored pairs are stored in the world, so without one no pair is ignored.
    return world != nullptr && world->IsIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The table must change before the world is asked to forget pairs, because that pass reads the
    // table to see which pairs are still allowed.
    LayerTable::SetCollide(layerA, layerB, !ignore);
    // Allowing layers to touch again leaves no running contact to drop; new ones are found by the
    // next step.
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
    // Only stores the value; Bullet's own world gravity is set to zero when the world is
    // constructed.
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
    // A second call must not subscribe again, or the world would step twice in one phase.
    if (settings.installed) {
        return;
    }
    settings.installed = true;
    FrameLoop::Phase(FramePhase::PhysicsStep).Subscribe(&settings, [] {
        // The world is looked up at each step instead of being captured, since Reset can drop it
        // and a later call can create another.
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->Step(Time::FIXED_STEP);
        }
    });
}

void Physics::Reset() {
    // Destroying the world also takes the remaining shapes, bodies and joints out of it and marks
    // them as unregistered.
    PhysicsWorld::Drop();
    LayerTable::Reset();
    Settings& settings = Current();
    settings.gravity = DEFAULT_GRAVITY;
    settings.queriesHitTriggers = true;
}

}  // namespace Engine
