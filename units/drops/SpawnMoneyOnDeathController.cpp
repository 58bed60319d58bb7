/*
 * Turns its unit's death into a money pickup. Awake subscribes to the death event if both a
 * template and a unit exist, OnUnitDead pops the block and hands it an amount and a delay, and
 * OnDestroy ends the subscription.
 */
#include "units/drops/SpawnMoneyOnDeathController.h"

#include "economy/pickups/PickableMoneyBlock.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/PopWithComponent.h"
#include "frame/units/IUnit.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(SpawnMoneyOnDeathController);

void SpawnMoneyOnDeathController::Awake() {
    IUnit* own = GetObject().GetComponent<IUnit>();
    if (!moneyTemplate || own == nullptr) {
        return;
    }
    // Kept so that OnDestroy can reach the same unit's event; it stays unset when Awake returns
    // early.
    unit = Engine::Ref<IUnit>(own);
    own->OnDead().Subscribe(this, &SpawnMoneyOnDeathController::OnUnitDead);
}

void SpawnMoneyOnDeathController::OnDestroy() {
    if (IUnit* own = unit.Get()) {
        own->OnDead().UnsubscribeAll(this);
    }
}

void SpawnMoneyOnDeathController::OnUnitDead(const UnitIdProxy&, const InGameObjectIdProxy&) {
    InGameContext* context = InGameContext::Current.get();
    if (context == nullptr || context->ObjectsPool == nullptr) {
        return;
    }
    // The unit's transform, not the ragdoll's: the block finds where the ragdoll lies through the
    // unit's ragdoll replacer when it shows.
    Engine::Transform& body = GetTransform();
    PickableMoneyBlock* block = Shared::PopWithComponent<PickableMoneyBlock>(
        *context->ObjectsPool,
        [](const Engine::SceneObject& instance) {
            return "[Drops] Money '" + instance.Name() + "' has no PickableMoneyBlock";
        },
        moneyTemplate.asset, body.Position(), Engine::Quaternion::Identity());
    // No block came from the pool, so the death pays nothing and no amount is drawn.
    if (block == nullptr) {
        return;
    }
    // The amount is drawn anew for each death; the default range of 4 to 7 gives 4, 5 or 6, since
    // the upper end is excluded.
    block->Initialize(&body, Engine::Random::Range(count.Min, count.Max), spawnDelay);
}

}  // namespace MainProject::UnitPart
