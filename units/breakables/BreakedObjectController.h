#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Swaps broken props for their fragments and clears the fragments away after a while.
class BreakedObjectController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
