/*
 * Drops money notes behind a moving carrier and throws the bag off when the carrier dies. While
 * the bag is enabled and the carrier lives, `MoneyRoutine` measures how far the bag has come and
 * `DropNote` takes notes from the level's pool. The death event ends that routine for good by
 * clearing `isAlife`, then frees the bag and pushes it one frame later. Unlike the robber's bag,
 * it does not hang itself back.
 */
#include "economy/pickups/EnemyBagController.h"

#include "economy/pickups/BagCarrying.h"
#include "economy/pickups/MoneyFromBagController.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(EnemyBagController);
TOWNHOLD_METHOD(EnemyBagController, Die);
TOWNHOLD_METHOD(EnemyBagController, Deactivate);

void EnemyBagController::Start() {
    BagCarrying::SetCarried(GetObject(), true, colliders);
    UnitPart::IUnit* unit = GetComponentInParent<UnitPart::IUnit>(true);
    // A bag with no unit above it has nothing to follow, so it switches itself off.
    if (unit == nullptr) {
        GetObject().SetActive(false);
        return;
    }
    carrier = unit->CurrentUnitProxy();
    carrier.OnDead().Subscribe(this, &EnemyBagController::OnCarrierDead);
}

void EnemyBagController::OnEnable() {
    // After the carrier's death, switching the bag on again must not restart the dropping of
    // notes.
    if (!isAlife) {
        return;
    }
    // Measuring starts from where the bag is now, so ground covered while it was off does not
    // count.
    lastSpawnPosition = GetTransform().Position();
    StartRoutine(MoneyRoutine());
}

void EnemyBagController::OnDestroy() {
    carrier.OnDead().UnsubscribeAll(this);
}

// Distance is the straight line from the last drop, not the path walked, so circling on the spot
// drops nothing. With a threshold of 5, a check at 4.8 does nothing and one at 6.1 drops a note;
// the next distance is then measured from that position. The first threshold has its own range,
// and each later one is drawn anew after a drop.
Engine::Routine EnemyBagController::MoneyRoutine() {
    nextSpawnDistance = Engine::Random::Range(firstDistanceToSpawnRange.x, firstDistanceToSpawnRange.y);
    while (true) {
        co_await Engine::WaitSeconds{Engine::Random::Range(MIN_CHECK_INTERVAL, MAX_CHECK_INTERVAL)};
        const Engine::Vector3 position = GetTransform().Position();
        if (Engine::Vector3::Distance(position, lastSpawnPosition) > nextSpawnDistance) {
            DropNote();
            lastSpawnPosition = position;
            nextSpawnDistance = Engine::Random::Range(nextDistanceToSpawnRange.x, nextDistanceToSpawnRange.y);
        }
    }
}

void EnemyBagController::DropNote() {
    if (!templateObject) {
        return;
    }
    Shared::ObjectsPool& pool = InGameContext::LevelObjectsPool();
    Engine::SceneObject* instance = pool.Pop(templateObject.asset);
    if (instance == nullptr) {
        return;
    }
    auto* note = instance->GetComponent<MoneyFromBagController>();
    if (note == nullptr) {
        Engine::Log::Error("[Bags] Note '" + instance->Name() + "' has no MoneyFromBagController");
        // An instance without the note component goes back to the pool, since nothing else would
        // return it.
        pool.Push(instance);
        return;
    }
    // Notes come out at the bag itself when no separate spawn point is set.
    Engine::SceneObject* from = spawnTransform.Get();
    note->Activate(colliders, Engine::Random::Range(moneyPerAdd.Min, moneyPerAdd.Max),
                   from != nullptr ? from->GetTransform() : GetTransform());
}

void EnemyBagController::OnCarrierDead(const UnitPart::UnitIdProxy&, const InGameObjectIdProxy&) {
    carrier.OnDead().UnsubscribeAll(this);
    isAlife = false;
    // Must come before `StartRoutine`, or it would stop the throw along with the note routine.
    StopAllRoutines();
    const Engine::Vector3 push = BagCarrying::ThrowOff(GetObject(), colliders, forwardForce, upForce);
    StartRoutine(ThrowRoutine(push));
}

Engine::Routine EnemyBagController::ThrowRoutine(Engine::Vector3 push) {
    // The push was worked out at the moment of death, so a turn of the bag during this frame does
    // not change its direction.
    co_await Engine::WaitFrame{};
    BagCarrying::Throw(GetObject(), push, forceMode);
}

// Stops the dropping of notes and also a throw still waiting for its frame; the bag stays visible
// until `Deactivate`.
void EnemyBagController::Die() {
    StopAllRoutines();
}

void EnemyBagController::Deactivate() {
    GetObject().SetActive(false);
}

}  // namespace MainProject
