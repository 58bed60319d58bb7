#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Steps every registered utility-AI brain of the level with the game time.
class AiController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
