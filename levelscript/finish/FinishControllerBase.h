#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Ends the level once: pays the reward where the finish kind has one and shows the finish board.
class FinishControllerBase : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
