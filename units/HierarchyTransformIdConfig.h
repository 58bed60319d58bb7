#pragma once

#include "platform/data/Reflected.h"

namespace MainProject::UnitPart {

/// The identity of an anchor on a unit's body (a hand, the back); data-less, compared by identity.
class HierarchyTransformIdConfig : public Engine::Asset {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UnitPart
