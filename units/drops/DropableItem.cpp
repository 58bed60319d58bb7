/*
 * Hides a pooled item, waits, then grows it to full size and only then enables its collider.
 * Initialize starts each life and clears what the last one left running; AppearRoutine does the
 * timed part.
 */
#include "units/drops/DropableItem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(DropableItem);

void DropableItem::Awake() {
    if (workOnAwake) {
        GetTransform().SetLocalScale(Engine::Vector3::One());
        SetColliderEnabled(true);
    }
}

void DropableItem::SetColliderEnabled(bool enabled) {
    if (Engine::Collider* shape = selfCollider.Get()) {
        shape->SetEnabled(enabled);
    }
}

void DropableItem::Initialize(Engine::Transform* target, float delay) {
    GetTransform().SetLocalScale(Engine::Vector3::Zero());
    SetColliderEnabled(false);
    // An old grow tween or a routine still waiting would otherwise scale the reused item and
    // enable its collider too early.
    Engine::Tweens::Kill(GetTransform());
    StopRoutine(appearRoutine);
    const Engine::Vector3 position = target != nullptr ? target->Position() : GetTransform().Position();
    appearRoutine = StartRoutine(AppearRoutine(delay, position));
}

// The position is passed by value because the coroutine outlives the call. With a delay of 0.4 the
// item starts growing at 0.4 s and can be touched at 0.9 s.
Engine::Routine DropableItem::AppearRoutine(float delay, Engine::Vector3 position) {
    co_await Engine::WaitSeconds{delay};
    GetTransform().SetPosition(position);
    Engine::TweenHandle grow = Engine::Tweens::Scale(GetTransform(), Engine::Vector3::One(), APPEAR_TIME);
    if (curve.KeyCount() > 0) {
        grow.SetEase(curve);
    }
    grow.OnComplete([this] { SetColliderEnabled(true); });
}

void DropableItem::OnDisable() {
    // Picked up or given back mid-way: the next life starts its own pop-up.
    Engine::Tweens::Kill(GetTransform());
}

}  // namespace MainProject::UnitPart
