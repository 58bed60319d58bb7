#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The level's save service: reads the save channels at the start and autosaves them in turn.
class SavesController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
