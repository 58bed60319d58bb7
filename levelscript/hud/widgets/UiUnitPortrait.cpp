/*
 * Shows the portrait of the controlled unit's type, applying the controller's current record at
 * Start and the new record of each change after that.
 */
#include "levelscript/hud/widgets/UiUnitPortrait.h"

#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Image.h"
#include "units/UnitTypeConfig.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(UiUnitPortrait);

const Engine::Sprite* UiUnitPortrait::Shown() const {
    const Engine::Image* image = portraitImage.Get();
    return image != nullptr ? image->Sprite : nullptr;
}

void UiUnitPortrait::Start() {
    if (InGameContext::Current != nullptr) {
        // The reference is kept so that OnDestroy leaves the controller that was joined here,
        // whatever the context holds by then.
        listened = InGameContext::Current->UserUnitController.Get();
    }
    if (UserUnitController* user = listened.Get()) {
        user->OnChange.Subscribe(this, &UiUnitPortrait::OnChange);
        // The current record is applied directly, without waiting for the first change.
        Apply(user->Current());
    }
}

void UiUnitPortrait::OnDestroy() {
    if (UserUnitController* user = listened.Get()) {
        user->OnChange.Unsubscribe(this, &UiUnitPortrait::OnChange);
    }
}

void UiUnitPortrait::OnChange(const UserUnitController::Data&, const UserUnitController::Data& now) {
    Apply(now);
}

void UiUnitPortrait::Apply(const UserUnitController::Data& record) {
    const UnitPart::IUnit* unit = record.Unit.Value();
    const UnitPart::UnitTypeConfig* type = unit != nullptr ? unit->UnitType() : nullptr;
    Engine::Image* image = portraitImage.Get();
    // No unit, no type or no portrait each end here with the former sprite still in place.
    if (image != nullptr && type != nullptr && type->Portrait != nullptr) {
        image->Sprite = type->Portrait;
    }
}

}  // namespace MainProject::UiPart
