#pragma once

#include "platform/data/Reflected.h"

namespace MainProject::UnitPart {

class IUnit;

/// A designer's asset that does one thing to a unit (a mood, tags, an emotion). Lists of them are
/// applied by trigger volumes, AI idle actions and interaction points through `UnitActionExtensions`.
class UnitAction : public Engine::Asset {
public:
    virtual void Apply(IUnit& target) const = 0;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UnitPart
