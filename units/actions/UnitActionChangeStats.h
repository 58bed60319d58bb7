#pragma once

#include "units/actions/UnitAction.h"
#include "units/stats/UnitStatType.h"

namespace MainProject::UnitPart {

/// Changes one mood of the unit by a signed amount (clamped by the stats). A unit without stats is
/// left as it is.
class UnitActionChangeStats : public UnitAction {
public:
    void Apply(IUnit& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        UnitAction::VisitFields(visit);
        visit("statType", statType);
        visit("changeValue", changeValue);
    }

private:
    UnitStatType statType = UnitStatType::NoN;
    float changeValue = 0.0f;  // added to the mood; negative lowers it
};

}  // namespace MainProject::UnitPart
