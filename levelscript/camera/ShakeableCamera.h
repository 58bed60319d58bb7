#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Shakes the gameplay camera, on the main camera's object.
class ShakeableCamera : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
