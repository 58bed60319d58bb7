#pragma once

#include "units/hazards/FlameDamageZone.h"

namespace MainProject {

/// A hazard area turned round: every health inside it is healed by `value` at the zone's pace.
class HealingDamageZone : public FlameDamageZone {
public:
    void ChangeHealth(UnitPart::IHealth& health) override;

    template <class V>
    void VisitFields(V& visit) {
        FlameDamageZone::VisitFields(visit);
    }
};

}  // namespace MainProject
