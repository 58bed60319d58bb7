#pragma once

#include "frame/units/UnitEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"

namespace MainProject {
class PickableMoneyBlock;
}

namespace MainProject::UnitPart {

class IUnit;

/// Drops a money pickup with a random amount where its unit dies.
class SpawnMoneyOnDeathController : public Engine::Component {
public:
    /// How much money a drop pays: drawn from [Min, Max).
    struct CountRange {
        int Min = 4;  ///< money units, included
        int Max = 7;  ///< money units, excluded; <= Min always gives Min

        template <class V>
        void VisitFields(V& visit) {
            visit("Min", Min);
            visit("Max", Max);
        }
    };

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("spawnDelay", spawnDelay);
        visit("count", count);
        visit("moneyTemplate", moneyTemplate);
    }

private:
    void OnUnitDead(const UnitIdProxy& unit, const InGameObjectIdProxy& killer);

    float spawnDelay = 0.4f;  // game seconds between the death and the money's showing, >= 0
    CountRange count;
    Engine::TemplateRef<PickableMoneyBlock> moneyTemplate;
    Engine::Ref<IUnit> unit;
};

}  // namespace MainProject::UnitPart
