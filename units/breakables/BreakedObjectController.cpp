/*
 * Runs broken copies through a timed life: restore the pieces, push them apart, let them lie, drop
 * them through the ground, return the copy to the pool. SpawnBreakedObject pops a copy, finds or
 * captures its ObjectInfo and hands that record to the Scatter routine. The capture has to precede
 * the copy's first scatter, because later spawns restore the pieces from it.
 */
#include "units/breakables/BreakedObjectController.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace MainProject {
namespace {

// A piece closer than this to the contact point gets no push, only its spin.
constexpr float MIN_PUSH_DISTANCE = 0.00001f;
// Spin given to every piece, about its own axes: x and z drawn from these ranges (upper ends excluded).
constexpr float SPIN_Y = 360.0f;
constexpr int SPIN_X_MIN = -60;
constexpr int SPIN_X_MAX = 60;
constexpr int SPIN_Z_MIN = -30;
constexpr int SPIN_Z_MAX = 360;

// Asked for at each use, since the context can be gone when a Scatter resumes seconds later.
Shared::ObjectsPool* Pool() {
    return InGameContext::Current != nullptr ? InGameContext::Current->ObjectsPool : nullptr;
}

}  // namespace

TOWNHOLD_COMPONENT(BreakedObjectController);

BreakedObjectController::ObjectInfo::ObjectInfo(Engine::SceneObject& root) : objectRoot(&root) {
    // The three vectors grow in step, so one index means the same piece in each; Reset relies on
    // this.
    for (Engine::Rigidbody* body : root.GetComponentsInChildren<Engine::Rigidbody>(true)) {
        partObjectsRigidbodies.emplace_back(body);
        partsLocalPositions.push_back(body->GetTransform().LocalPosition());
        partsLocalRotations.push_back(body->GetTransform().LocalRotation());
    }
    // Kept as a separate list: a piece may have no mesh collider or several, so these indices do
    // not match the bodies.
    for (Engine::MeshCollider* collider : root.GetComponentsInChildren<Engine::MeshCollider>(true)) {
        partsMeshColliders.emplace_back(collider);
    }
}

void BreakedObjectController::ObjectInfo::Reset() const {
    for (size_t i = 0; i < partObjectsRigidbodies.size(); ++i) {
        // An empty reference is skipped but keeps its slot, so the other indices still fit.
        if (Engine::Rigidbody* body = partObjectsRigidbodies[i].Get()) {
            body->GetTransform().SetLocalPosition(partsLocalPositions[i]);
            body->GetTransform().SetLocalRotation(partsLocalRotations[i]);
        }
    }
}

void BreakedObjectController::SpawnBreakedObject(const Engine::Template* breakedTemplate,
                                                 Engine::Vector3 position, Engine::Quaternion rotation,
                                                 Engine::Vector3 contactPoint) {
    Shared::ObjectsPool* pool = Pool();
    if (breakedTemplate == nullptr || pool == nullptr) {
        return;
    }
    Engine::SceneObject* copy = pool->Pop(breakedTemplate, position, rotation);
    if (copy == nullptr) {
        return;
    }
    // Keyed by copy, not by template: two copies of one template have different bodies and need
    // separate records.
    const Engine::Ref<Engine::SceneObject> key(copy);
    auto found = map.find(key);
    if (found == map.end()) {
        // Captured on first sight only; a second capture after a scatter would store the scattered
        // poses as the originals.
        found = map.emplace(key, ObjectInfo(*copy)).first;
    }
    if (GetObject().IsActiveInHierarchy()) {
        // The pointer outlives the routine's waits: unordered_map keeps element addresses when it
        // rehashes, and no record is erased.
        StartRoutine(Scatter(&found->second, contactPoint));
    }
}

const BreakedObjectController::ObjectInfo* BreakedObjectController::FindInfo(
    const Engine::SceneObject* copy) const {
    // The const_cast serves only to build a key of the map's type; the object is not changed.
    const auto found = map.find(Engine::Ref<Engine::SceneObject>(const_cast<Engine::SceneObject*>(copy)));
    return found != map.end() ? &found->second : nullptr;
}

// The contact point is taken by value, because the routine runs on after its caller has returned.
Engine::Routine BreakedObjectController::Scatter(const ObjectInfo* info, Engine::Vector3 contactPoint) {
    // Must precede the pushes: a reused copy still lies as its last scatter left it, and the
    // directions are measured from the restored poses.
    info->Reset();
    for (const Engine::Ref<Engine::Rigidbody>& piece : info->PartObjectsRigidbodies()) {
        Engine::Rigidbody* body = piece.Get();
        if (body == nullptr) {
            continue;
        }
        const Engine::Vector3 away = body->GetTransform().Position() - contactPoint;
        // Normalizing makes the push equally strong at any distance: contact at the origin and a
        // piece at (0, 2, 0) give (0, 1, 0), so 5 upwards. A near-zero length has no usable
        // direction.
        const Engine::Vector3 direction =
            away.Magnitude() < MIN_PUSH_DISTANCE ? Engine::Vector3::Zero() : away.Normalized();
        // VelocityChange ignores mass, so heavy and light pieces part at the same speed.
        body->AddForce(direction * forceMultiplier, Engine::ForceMode::VelocityChange);
        const Engine::Vector3 spin(static_cast<float>(Engine::Random::Range(SPIN_X_MIN, SPIN_X_MAX)), SPIN_Y,
                                   static_cast<float>(Engine::Random::Range(SPIN_Z_MIN, SPIN_Z_MAX)));
        body->AddRelativeTorque(spin, Engine::ForceMode::VelocityChange);
    }
    co_await Engine::WaitSeconds{delayBeforeDawn};
    // Without their shapes the pieces fall through the ground out of sight.
    for (const Engine::Ref<Engine::MeshCollider>& collider : info->PartsMeshColliders()) {
        if (collider) {
            collider->SetEnabled(false);
        }
    }
    co_await Engine::WaitSeconds{delayBeforeDelete};
    // Colliders must be on again before the pool gets the copy, or the next spawn's pieces would
    // fall through the ground from the start.
    for (const Engine::Ref<Engine::MeshCollider>& collider : info->PartsMeshColliders()) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
    Shared::ObjectsPool* pool = Pool();
    // Checked again because copy and pool may both have gone during the four seconds of waiting.
    if (Engine::SceneObject* copy = info->ObjectRoot(); copy != nullptr && pool != nullptr) {
        pool->Push(copy);
    }
}

}  // namespace MainProject
