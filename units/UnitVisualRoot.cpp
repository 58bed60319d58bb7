/*
 * Serves the unit's visual child: it looks up anchors in a table, passes weapon stages from clip
 * events to listeners, and runs a routine between enable and disable that recentres the visual.
 */
#include "units/UnitVisualRoot.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "units/weapons/WeaponEventConfig.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UnitVisualRoot);
TOWNHOLD_METHOD_WITH_ASSET(UnitVisualRoot, WeaponEvent, WeaponPart::WeaponEventConfig);

void UnitVisualRoot::WeaponEvent(const WeaponPart::WeaponEventConfig* config) {
    if (config != nullptr) {
        onWeaponEvent.Raise(config->WeaponEvent);
    }
}

Engine::Transform* UnitVisualRoot::GetHierarchyTransform(const HierarchyTransformIdConfig* key) const {
    for (const HierarchyTransformPair& pair : hierarchyTransformPairs) {
        if (pair.IdConfig == key) {
            // The first matching key decides: if its anchor is empty the answer is null, and later
            // pairs with the same key are not tried.
            Engine::SceneObject* anchor = pair.Transform.Get();
            return anchor != nullptr ? &anchor->GetTransform() : nullptr;
        }
    }
    return nullptr;
}

void UnitVisualRoot::OnEnable() {
    // Read only on enabling, so a later change of the flag waits for the next enable.
    if (fixPositions) {
        fixRoutine = StartRoutine(FixPositionsRoutine());
    }
}

void UnitVisualRoot::OnDisable() {
    StopRoutine(fixRoutine);
}

Engine::Routine UnitVisualRoot::FixPositionsRoutine() {
    // Root motion and ragdoll blending may drift the visual away from the unit's origin.
    while (true) {
        // The wait comes first: with the default delay the first reset falls 0.4 seconds after
        // enabling.
        co_await Engine::WaitSeconds{autoPositionChangeDelay};
        GetTransform().SetLocalPosition(Engine::Vector3());
        GetTransform().SetLocalEulerAngles(Engine::Vector3());
    }
}

}  // namespace MainProject::UnitPart
