/*
 * Waits for its unit's death event, then pops the configured item from the level's pool and lets
 * the item time its own appearance. Awake subscribes and OnDestroy unsubscribes.
 */
#include "units/drops/SpawnItemOnDeathController.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/PopWithComponent.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/drops/DropableItem.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(SpawnItemOnDeathController);

void SpawnItemOnDeathController::Awake() {
    IUnit* own = GetObject().GetComponent<IUnit>();
    // Without a template or a unit nothing is subscribed and the unit reference stays unset, which
    // makes OnDestroy a no-op.
    if (!templateObject || own == nullptr) {
        return;
    }
    unit = Engine::Ref<IUnit>(own);
    own->OnDead().Subscribe(this, &SpawnItemOnDeathController::OnUnitDead);
}

void SpawnItemOnDeathController::OnDestroy() {
    // The unit may be gone before this component; the reference then gives null and there is
    // nothing to unsubscribe from.
    if (IUnit* own = unit.Get()) {
        own->OnDead().UnsubscribeAll(this);
    }
}

void SpawnItemOnDeathController::OnUnitDead(const UnitIdProxy&, const InGameObjectIdProxy&) {
    InGameContext* context = InGameContext::Current.get();
    if (context == nullptr || context->ObjectsPool == nullptr) {
        return;
    }
    Engine::Transform& body = GetTransform();
    DropableItem* item = Shared::PopWithComponent<DropableItem>(
        *context->ObjectsPool,
        [](const Engine::SceneObject& instance) {
            return "[Drops] Item '" + instance.Name() + "' has no DropableItem";
        },
        templateObject.asset, body.Position(), Engine::Quaternion::Identity());
    if (item == nullptr) {
        return;
    }
    // The item reads the body's position during this call, so the body may move or return to its
    // pool while the delay runs.
    item->Initialize(&body, spawnDelay);
}

}  // namespace MainProject::UnitPart
