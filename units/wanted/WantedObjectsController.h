#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The wanted list of the level: killers the police pursue, and the reward for an arrest.
class WantedObjectsController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
