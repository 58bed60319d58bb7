#pragma once

#include "platform/data/Reflected.h"
#include "platform/physics/layers/LayerMask.h"

namespace MainProject {

/// Which physics layers hold objects that may turn see-through.
class AlphaOverlappingConfig : public Engine::Asset {
public:
    Engine::LayerMask AlphaLayerMask;  ///< layers searched between the camera and the player

    template <class V>
    void VisitFields(V& visit) {
        visit("AlphaLayerMask", AlphaLayerMask);
    }
};

}  // namespace MainProject
