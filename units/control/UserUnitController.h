#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The level's record of what the player controls: the player's unit and, while it drives, its car.
class UserUnitController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
