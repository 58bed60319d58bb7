#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "units/HierarchyTransformPair.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/weapons/IWeaponEventDispatcher.h"

namespace MainProject::WeaponPart {
class WeaponEventConfig;
}

namespace MainProject::UnitPart {

/// On the unit's visual child, whose state machine plays the unit's clips: answers the body's named
/// anchors, hands the weapon stages of the attack clips to the unit's weapons, and can hold the visual
/// in place under the unit.
class UnitVisualRoot : public Engine::Component,
                       public virtual IHierarchyTransformOwner,
                       public WeaponPart::IWeaponEventDispatcher {
public:
    /// Called by the clips' animation events: raises `OnWeaponEvent` with the asset's stage; nothing
    /// without an asset.
    void WeaponEvent(const WeaponPart::WeaponEventConfig* config);
    WeaponPart::WeaponStageEvent& OnWeaponEvent() override { return onWeaponEvent; }

    /// The first pair with the key, in table order; null when there is none.
    Engine::Transform* GetHierarchyTransform(const HierarchyTransformIdConfig* key) const override;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("hierarchyTransformPairs", hierarchyTransformPairs);
        visit("fixPositions", fixPositions);
        visit("autoPositionChangeDelay", autoPositionChangeDelay);
    }

private:
    Engine::Routine FixPositionsRoutine();

    std::vector<HierarchyTransformPair> hierarchyTransformPairs;
    WeaponPart::WeaponStageEvent onWeaponEvent;
    bool fixPositions = false;
    float autoPositionChangeDelay = 0.4f;  // game seconds between resets, > 0
    Engine::RoutineHandle fixRoutine;
};

}  // namespace MainProject::UnitPart
