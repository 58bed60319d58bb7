#pragma once

#include "platform/data/Reflected.h"

namespace MainProject::UnitPart {

/// The attack number a weapon's animation writes to the unit's state machine ("AttackId").
class AnimationAttackIdConfig : public Engine::Asset {
public:
    int AttackId = 0;  ///< attack number the state machine's attack states test, any int

    template <class V>
    void VisitFields(V& visit) {
        visit("AttackId", AttackId);
    }
};

}  // namespace MainProject::UnitPart
