#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Runs the level's active interactions once per frame, in the order they were registered.
class InteractionController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
