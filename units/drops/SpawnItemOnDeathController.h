#pragma once

#include "frame/units/UnitEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"

namespace MainProject::UnitPart {

class DropableItem;
class IUnit;

/// Drops a configured item where its unit dies.
class SpawnItemOnDeathController : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("spawnDelay", spawnDelay);
        visit("templateObject", templateObject);
    }

private:
    void OnUnitDead(const UnitIdProxy& unit, const InGameObjectIdProxy& killer);

    float spawnDelay = 0.4f;  // game seconds between the death and the item's pop-up, >= 0
    Engine::TemplateRef<DropableItem> templateObject;
    Engine::Ref<IUnit> unit;
};

}  // namespace MainProject::UnitPart
