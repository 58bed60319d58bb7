#pragma once

#include "platform/core/Component.h"

namespace MainProject::FirePart {

/// The level's fire simulation: every flammable object and heater, and the spread of heat between them.
class FlammableController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::FirePart
