#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The ground arrow that points the player to the current destination.
class ArrowController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
