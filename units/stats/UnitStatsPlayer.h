#pragma once

#include "platform/core/Component.h"
#include "units/stats/IUnitStats.h"

namespace MainProject::UnitPart {

/// The stats of the player's unit; its presence is what makes a unit the player's.
class UnitStatsPlayer : public Engine::Component, public virtual IUnitStats {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UnitPart
