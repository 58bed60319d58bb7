#pragma once

#include "platform/core/Component.h"

namespace Helpers {

/// Gives its scene its own shadow distance for as long as the scene is loaded.
class ShadowOptionsChanger : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("shadowDistance", shadowDistance);
    }

private:
    float shadowDistance = 50;    ///< metres: the shadow distance wanted while the component exists
    float oldShadowDistance = 0;  ///< metres: the engine's shadow distance before it
};

}  // namespace Helpers
