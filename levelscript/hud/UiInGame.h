#pragma once

#include "platform/core/Component.h"

namespace MainProject::UiPart {

/// The level's HUD root. Every in-game level scene holds one; the level context finds it and lets it
/// find its panels.
class UiInGame : public Engine::Component {
public:
    /// Finds the HUD's panels; a second call does nothing.
    void Initialize();
    bool IsInitialized() const { return initialized; }

    template <class V>
    void VisitFields(V&) {}

private:
    bool initialized = false;
};

}  // namespace MainProject::UiPart
