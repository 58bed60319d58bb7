#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace MainProject::UnitPart {

/// Takes a share of its object's health away two frames after each enabling (a wounded survivor, a
/// damaged structure at the start of a level).
class HealthDecreaseController : public Engine::Component {
public:
    void OnEnable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("decreasedValue", decreasedValue);
    }

private:
    Engine::Routine DecreaseRoutine();

    float decreasedValue = 0.5f;  // share of the maximum health taken, [0, 1]
};

}  // namespace MainProject::UnitPart
