/*
 * Holds the checks and payments that the pickups share, reading the level from InGameContext and
 * the currency and sound services from Game. It keeps no state of its own, and a missing level or
 * service leads to null or to no action, so callers need not test for them.
 */
#include "economy/pickups/PickupHelpers.h"

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/CurrencyType.h"
#include "frame/currency/MoneyChangeReason.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/control/UserUnitController.h"

namespace MainProject::PickupHelpers {

// The search goes up the hierarchy because the touching shape may sit on a child of the unit. The
// controlled unit is read at each call, so a change of control counts from the next touch.
UnitPart::IUnit* PlayersUnitOf(const Engine::Collider& shape) {
    UnitPart::IUnit* unit = shape.GetObject().GetComponentInParent<UnitPart::IUnit>(true);
    if (unit == nullptr || InGameContext::Current == nullptr) {
        return nullptr;
    }
    const UserUnitController* user = InGameContext::Current->UserUnitController;
    return user != nullptr && user->Current().IsEqual(unit) ? unit : nullptr;
}

Engine::Transform* AnchorOf(const UnitPart::IUnit& unit, const UnitPart::HierarchyTransformIdConfig* key) {
    const auto* owner = unit.sceneObject().GetComponentInChildren<UnitPart::IHierarchyTransformOwner>(true);
    return owner != nullptr ? owner->GetHierarchyTransform(key) : nullptr;
}

void PayMoney(int amount) {
    if (Game::CurrencyController != nullptr) {
        Game::CurrencyController->AddCurrency(CurrencyType::Money, amount, MoneyChangeReason::PickUp);
    }
}

void PlayUiSound(const SoundPart::SoundEventConfig* sound) {
    if (sound != nullptr && Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(sound);
    }
}

}  // namespace MainProject::PickupHelpers
