/*
 * Shows the get-out-of-car button while the player's unit is in a car, and acts on its click.
 * `Start` subscribes to the user unit controller, and each change works the button's visibility
 * out again from the controller's current record. A click reads that record afresh and starts the
 * interaction for the unit if it is valid.
 */
#include "levelscript/hud/UiInteraction.h"

#include <memory>

#include "citylife/cars/InteractionGetOutOfCar.h"
#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(UiInteraction);

void UiInteraction::Start() {
    UserUnitController* controller =
        InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController : nullptr;
    if (controller != nullptr) {
        // Remembered so that `OnDestroy` unsubscribes from this very controller, even if the
        // context has another one or is gone by then.
        userUnitController = controller;
        controller->OnChange.Subscribe(this, &UiInteraction::OnUserUnitChange);
    }
    // Sets the button's first state without waiting for a change. With no controller this hides
    // it.
    RefreshGetOutOfCarButton();
    if (Engine::Button* button = getOutOfCarButton.Get()) {
        button->OnClick.AddListener(this, &UiInteraction::OnGetOutOfCarClick);
    }
}

void UiInteraction::OnDestroy() {
    if (UserUnitController* controller = userUnitController.Get()) {
        controller->OnChange.UnsubscribeAll(this);
    }
}

// Both records are ignored, since the refresh reads `Current()`. The controller must therefore
// have stored the new record before it raises the event.
void UiInteraction::OnUserUnitChange(const UserUnitController::Data&, const UserUnitController::Data&) {
    RefreshGetOutOfCarButton();
}

void UiInteraction::RefreshGetOutOfCarButton() {
    Engine::Button* button = getOutOfCarButton.Get();
    if (button == nullptr) {
        return;
    }
    const UserUnitController* controller = userUnitController.Get();
    const bool inCar = controller != nullptr && controller->Current().Car != nullptr;
    button->GetObject().SetActive(inCar);
}

void UiInteraction::OnGetOutOfCarClick() {
    const UserUnitController* controller = userUnitController.Get();
    if (controller == nullptr) {
        return;
    }
    const UnitPart::UnitIdProxy& unit = controller->Current().Unit;
    if (InteractionGetOutOfCar::IsValid(unit)) {
        // This shared pointer is gone at the end of the statement, so an interaction that runs on
        // longer has to keep itself alive.
        std::make_shared<InteractionGetOutOfCar>(unit)->Start();
    }
}

}  // namespace MainProject::UiPart
