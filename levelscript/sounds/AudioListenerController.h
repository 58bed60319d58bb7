#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Moves the level's single audio listener from the main camera toward the player's body.
class AudioListenerController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
