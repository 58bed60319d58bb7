#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Collision and world sounds of the level, scaled by their distance to the audio listener.
class WorldSoundsController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
