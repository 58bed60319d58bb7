#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Moves the level's flying items (mined currency, factory output) along their curves, all in one update.
class ItemFlyController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
