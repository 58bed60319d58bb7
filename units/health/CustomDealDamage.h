#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject::UnitPart {

class UnitHealth;

/// Scene-bound full recovery or full damage of one health, called from events of the scene.
class CustomDealDamage : public Engine::Component {
public:
    /// Sets the health to its maximum.
    void FullRecover();
    /// Deals the whole maximum as damage from the unit on `killer`.
    void DealFullDamage();

    template <class V>
    void VisitFields(V& visit) {
        visit("killer", killer);
        visit("health", health);
    }

private:
    Engine::Ref<Engine::SceneObject> killer;  // must carry a unit
    Engine::Ref<UnitHealth> health;
};

}  // namespace MainProject::UnitPart
