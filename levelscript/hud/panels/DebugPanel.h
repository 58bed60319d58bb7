#pragma once

#include "platform/core/Component.h"

namespace GameUI {

/// The debug menu of the HUD. For now only its place in the HUD.
class DebugPanel : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace GameUI
