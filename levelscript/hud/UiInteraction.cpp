#include "levelscript/hud/UiInteraction.h"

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
        userUnitController = controller;
        controller->OnChange.Subscribe(this, &UiInteraction::OnUserUnitChange);
    }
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
    // Getting out is the car-exit interaction's job (its validity check included); it is started from
    // here once cars can be left.
}

}  // namespace MainProject::UiPart
