#pragma once

#include "levelscript/hud/UiWorldButtons.h"
#include "platform/core/Ref.h"
#include "units/control/UserUnitController.h"

namespace Engine {
class Button;
}

namespace MainProject::UiPart {

/// The world buttons of the HUD, plus the fixed button that gets the player out of the car.
class UiInteraction : public UiWorldButtons {
public:
    /// Starts following the player's car. The HUD and the player's record live and go with the level, so
    /// the subscription is only dropped when this component is destroyed first.
    void Start() override;
    void OnDestroy() override;

    /// The get-out-of-car button, or null when the HUD has none.
    Engine::Button* GetOutOfCarButton() const { return getOutOfCarButton.Get(); }
    /// Gets the player's unit out of its car, when it sits in one that lets it out.
    void OnGetOutOfCarClick();

    template <class V>
    void VisitFields(V& visit) {
        UiWorldButtons::VisitFields(visit);
        visit("getOutOfCarButton", getOutOfCarButton);
    }

private:
    void OnUserUnitChange(const UserUnitController::Data& previous, const UserUnitController::Data& current);
    void RefreshGetOutOfCarButton();

    Engine::Ref<Engine::Button> getOutOfCarButton;                    // may be empty
    Engine::Ref<MainProject::UserUnitController> userUnitController;  // the one we listen to
};

}  // namespace MainProject::UiPart
