#pragma once

#include "platform/core/Component.h"

namespace MainProject::UiPart {

/// The holder of the car controls on the HUD. The car's controls live on the stick, so the holder stays
/// switched off whichever way it is asked.
class CarUIController : public Engine::Component {
public:
    void Activate();
    void Deactivate();

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UiPart
