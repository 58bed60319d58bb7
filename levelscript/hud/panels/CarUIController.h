#pragma once

#include "platform/core/Component.h"

namespace MainProject::UiPart {

/// The holder of the car controls on the HUD. For now only its place in the HUD.
class CarUIController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UiPart
