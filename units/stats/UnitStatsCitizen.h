#pragma once

#include "units/stats/UnitStatsBase.h"

namespace MainProject::UnitPart {

/// The stats of a townsperson: the base behaviour as it is.
class UnitStatsCitizen : public UnitStatsBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        UnitStatsBase::VisitFields(visit);
    }
};

}  // namespace MainProject::UnitPart
