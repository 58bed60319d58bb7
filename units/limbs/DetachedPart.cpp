/*
 * Runs the life of a loose limb from a unit's body back to the pool. Activate places it, makes it
 * ignore the unit's collider and starts two routines: one restores the collision shortly after,
 * the other waits out the life time and then sinks the limb. When the sinking is done the object
 * is pushed to the pool, and OnDisable clears what an early end leaves over.
 */
#include "units/limbs/DetachedPart.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(DetachedPart);

void DetachedPart::Activate(Engine::Transform& target, Engine::Collider* unitCollider) {
    Engine::Rigidbody* body = selfRigidbody.Get();
    // Kinematic during the jump to the new pose, so physics does not act on the body until it is
    // in place.
    if (body != nullptr) {
        body->IsKinematic = true;
    }
    GetTransform().SetPositionAndRotation(target.Position(), target.Rotation());
    // Any unit still ignored from an earlier use is released first. Storing the new collider
    // before this call would lose the old one, and that pair would go on ignoring each other.
    IgnoreUnit(false);
    ignoredUnitCollider = unitCollider;
    IgnoreUnit(true);
    if (body != nullptr) {
        body->IsKinematic = false;
    }
    // Routines left from an earlier activation would otherwise cut this life short.
    StopAllRoutines();
    StartRoutine(RestoreCollisionRoutine(ignoredUnitCollider));
    StartRoutine(LifeRoutine());
}

void DetachedPart::AddForce(Engine::Vector3 direction) {
    if (Engine::Rigidbody* body = selfRigidbody.Get()) {
        body->AddForce((direction + Engine::Vector3::Up() * yCoefficient) * forceCoefficient, forceMode);
    }
}

void DetachedPart::IgnoreUnit(bool ignore) {
    const Engine::Collider* own = selfCollider.Get();
    const Engine::Collider* unit = ignoredUnitCollider.Get();
    if (own != nullptr && unit != nullptr) {
        Engine::Physics::IgnoreCollision(*own, *unit, ignore);
    }
    // Forgotten even when one of the colliders is gone, so a later call does not act on an old
    // unit.
    if (!ignore) {
        ignoredUnitCollider = nullptr;
    }
}

Engine::Routine DetachedPart::RestoreCollisionRoutine(Engine::Ref<Engine::Collider> unitCollider) {
    co_await Engine::WaitSeconds{IGNORE_UNIT_TIME};
    // Acts only if the limb still ignores the unit this routine was started for.
    if (ignoredUnitCollider == unitCollider.Get()) {
        IgnoreUnit(false);
    }
}

Engine::Routine DetachedPart::LifeRoutine() {
    co_await Engine::WaitSeconds{lifeTime};
    // Kinematic while it sinks, so the ground does not hold it up against the tween.
    if (Engine::Rigidbody* body = selfRigidbody.Get()) {
        body->IsKinematic = true;
    }
    Engine::Transform& transform = GetTransform();
    // A limb lying at height 0.2 ends at -0.8 after one second. Without a pool it is only switched
    // off.
    Engine::Tweens::MoveY(transform, transform.Position().y - SINK_DEPTH, SINK_TIME).OnComplete([this] {
        if (InGameContext::Current != nullptr && InGameContext::Current->ObjectsPool != nullptr) {
            InGameContext::Current->ObjectsPool->Push(&GetObject());
        } else {
            GetObject().SetActive(false);
        }
    });
}

void DetachedPart::OnDisable() {
    // A loose limb given back early must not sink and be given back a second time.
    Engine::Tweens::Kill(GetTransform());
    // When the limb is disabled within the first 0.3 seconds, the ignored pair is still set and
    // has to be undone here.
    IgnoreUnit(false);
    if (Engine::Rigidbody* body = selfRigidbody.Get()) {
        body->IsKinematic = true;
    }
}

}  // namespace MainProject::UnitPart
