#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The citizen population around the player: spawns citizens out of sight and removes far ones.
class CitizensManager : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
