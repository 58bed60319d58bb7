#pragma once

#include "platform/core/Component.h"

namespace Shared {

/// The place of in-game interstitials. The game shows none: it only reads the remote settings.
class InterstitialInGameController : public Engine::Component {
public:
    void Start() override;

    template <class V>
    void VisitFields(V&) {}

private:
    float lastShowTime = 0;  // real seconds of the last in-game interstitial; none is ever shown
};

}  // namespace Shared
