#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The on-screen stick input of the level and the target it steers (the player's unit or car).
class UserInputController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
