/*
 * Offers a car to units that enter its trigger zone. Entering looks up the car and tests the unit
 * through the interaction's own validity check, then either starts the entry at once or puts up a
 * world button whose click starts it. The unit the button was put up for is kept in `currentUnit`,
 * which ties enter, click and exit together: the click uses it, and the button goes when that unit
 * leaves.
 */
#include "citylife/cars/InteractionGetInCarTrigger.h"

#include <memory>

#include "citylife/cars/ICar.h"
#include "citylife/cars/InteractionGetInCar.h"
#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/UiInteraction.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace MainProject {
namespace {

UiPart::UiWorldButtons* WorldButtons() {
    UiPart::UiInGame* hud = InGameContext::Current != nullptr ? InGameContext::Current->UiInGame : nullptr;
    return hud != nullptr ? hud->UiInteraction() : nullptr;
}

UnitPart::IUnit* UnitOf(Engine::Collider& shape) {
    return shape.GetObject().GetComponent<UnitPart::IUnit>();
}

void StartEntry(UnitPart::IUnit& unit, ICar* car) {
    // The temporary pointer ends with this statement and nothing here stores it, so an entry that
    // lasts longer has to be kept alive from within `Start`.
    std::make_shared<InteractionGetInCar>(unit.CurrentUnitProxy(), car)->Start();
}

}  // namespace

TOWNHOLD_COMPONENT(InteractionGetInCarTrigger);

void InteractionGetInCarTrigger::Awake() {
    FindCar();
}

ICar* InteractionGetInCarTrigger::FindCar() {
    if (targetCar.Get() == nullptr) {
        targetCar = GetComponentInParent<ICar>(true);
    }
    return targetCar.Get();
}

void InteractionGetInCarTrigger::OnTriggerEnter(Engine::Collider& other) {
    ICar* car = FindCar();
    if (!IsEnabled() || car == nullptr) {
        return;
    }
    UnitPart::IUnit* unit = UnitOf(other);
    // `unit` is null for a shape that belongs to no unit; this check has to refuse that, as the
    // pointer is dereferenced below.
    if (!InteractionGetInCar::IsValid(unit, car)) {
        return;
    }
    if (AutoEnter) {
        StartEntry(*unit, car);
        return;
    }
    if (buttonTemplate) {
        ShowButton(*unit);
    }
}

void InteractionGetInCarTrigger::OnTriggerExit(Engine::Collider& other) {
    UnitPart::IUnit* unit = UnitOf(other);
    // If A enters and then B, the button is B's, so A's exit ends here and leaves it up.
    if (unit == nullptr || unit != currentUnit.Get()) {
        return;
    }
    currentUnit = nullptr;
    RemoveButton();
    OnButtonShowed.Raise(false, nullptr);
}

void InteractionGetInCarTrigger::ShowButton(UnitPart::IUnit& unit) {
    UiPart::UiWorldButtons* buttons = WorldButtons();
    if (buttons == nullptr) {
        return;
    }
    // Buttons are keyed by this trigger, so the old one goes first and a second unit replaces the
    // button instead of adding another.
    buttons->RemoveButton(this);
    currentUnit = &unit;
    Engine::Button* button = buttons->AddButton(
        this, buttonTemplate, &GetTransform(), Engine::Vector3(0.0f, BUTTON_HEIGHT, 0.0f),
        [self = Engine::Ref<InteractionGetInCarTrigger>(this)] {
            if (InteractionGetInCarTrigger* trigger = self.Get()) {
                trigger->OnButtonClick();
            }
        },
        true);
    OnButtonShowed.Raise(true, button);
}

void InteractionGetInCarTrigger::RemoveButton() {
    if (UiPart::UiWorldButtons* buttons = WorldButtons()) {
        buttons->RemoveButton(this);
    }
}

void InteractionGetInCarTrigger::OnButtonClick() {
    UnitPart::IUnit* unit = currentUnit.Get();
    ICar* car = targetCar.Get();
    // The unit or the car may have gone since the button was put up; the click then does nothing.
    if (unit != nullptr && car != nullptr) {
        StartEntry(*unit, car);
    }
}

}  // namespace MainProject
