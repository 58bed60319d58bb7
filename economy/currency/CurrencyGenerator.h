#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Makes the flying currency visuals that carry paid and gathered currency between the player and the world.
class CurrencyGenerator : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
