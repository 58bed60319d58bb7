#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// Fades out what stands between the camera and the player so the player stays in sight.
class AlphaOverlappingController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
