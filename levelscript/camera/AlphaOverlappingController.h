#pragma once

#include "platform/core/Component.h"

namespace MainProject {

class IAlphaOverlappedTarget;

/// Fades out what stands between the camera and the player so the player stays in sight.
class AlphaOverlappingController : public Engine::Component {
public:
    /// The body whose occluders fade; nothing yet, the fading comes later.
    void SetNewTarget(IAlphaOverlappedTarget*) {}

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
