/*
 * Offers the player a world button while their unit stands in the zone, and starts the spot's
 * interaction on a click. Entering checks the unit and the spot and stores the unit and the
 * button, the click starts the interaction for the stored unit, and leaving clears both. The HUD
 * knows the button by this component, which is therefore the key for adding and removing it. HUD
 * parts are looked up at each use, because the level or its HUD may be absent.
 */
#include "citylife/citizens/UnitTimelineInteractionPointTrigger.h"

#include "citylife/citizens/UnitTimelineInteractionPoint.h"
#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/UiInteraction.h"
#include "levelscript/hud/panels/FingerPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/controls/Button.h"
#include "units/control/UserUnitController.h"
#include "units/interactions/InteractionBase.h"

namespace MainProject {
namespace {

UiPart::UiInGame* Hud() {
    return InGameContext::Current != nullptr ? InGameContext::Current->UiInGame : nullptr;
}

UiPart::UiWorldButtons* WorldButtons() {
    UiPart::UiInGame* hud = Hud();
    return hud != nullptr ? hud->UiInteraction() : nullptr;
}

UnitPart::IUnit* UnitOf(Engine::Collider& shape) {
    return shape.GetObject().GetComponent<UnitPart::IUnit>();
}

// Compares with whatever the player controls at this moment, so the answer can change for the same
// unit; it is false without a level or a controller.
bool IsPlayersUnit(const UnitPart::IUnit& unit) {
    const UserUnitController* player =
        InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController : nullptr;
    return player != nullptr && player->Current().IsEqual(&unit);
}

}  // namespace

TOWNHOLD_COMPONENT(UnitTimelineInteractionPointTrigger);

bool UnitTimelineInteractionPointTrigger::IsRunning() const {
    // A finished interaction stays stored but no longer counts, so the zone can offer its button
    // again.
    return currentInteraction != nullptr && !currentInteraction->IsCompleted();
}

void UnitTimelineInteractionPointTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (IsRunning() || !buttonTemplate) {
        return;
    }
    UnitPart::IUnit* unit = UnitOf(other);
    UnitTimelineInteractionPoint* point = unitTimelineInteractionPoint.Get();
    // The spot is asked only on entry: a player who walks in during the cooldown sees no button
    // until they leave and enter again.
    if (unit == nullptr || !IsPlayersUnit(*unit) || point == nullptr || !point->CanInteract(*unit)) {
        return;
    }
    UiPart::UiWorldButtons* buttons = WorldButtons();
    if (buttons == nullptr) {
        return;
    }
    // Takes down a button this zone may still have up, so that a repeated entry does not leave
    // two.
    buttons->RemoveButton(this);
    currentUnit = unit;
    button = buttons->AddButton(
        this, buttonTemplate, &GetTransform(), Engine::Vector3(0.0f, BUTTON_HEIGHT, 0.0f),
        [self = Engine::Ref<UnitTimelineInteractionPointTrigger>(this)] {
            if (UnitTimelineInteractionPointTrigger* trigger = self.Get()) {
                trigger->OnButtonClick();
            }
        },
        true);
    if (Engine::Button* shown = button.Get(); showHelpFinger && shown != nullptr) {
        if (UiPart::FingerPanel* finger = Hud() != nullptr ? Hud()->FingerPanel() : nullptr) {
            finger->SetTarget(&shown->GetTransform());
        }
    }
}

void UnitTimelineInteractionPointTrigger::OnTriggerExit(Engine::Collider& other) {
    UnitPart::IUnit* unit = UnitOf(other);
    // Other units pass through without effect; only the one the button was shown for takes it
    // down.
    if (unit == nullptr || unit != currentUnit.Get()) {
        return;
    }
    currentUnit = nullptr;
    // The finger sits inside the button: it comes out before the button goes back to the pool.
    HideFinger();
    if (UiPart::UiWorldButtons* buttons = WorldButtons()) {
        buttons->RemoveButton(this);
    }
    button = nullptr;
}

void UnitTimelineInteractionPointTrigger::OnButtonClick() {
    UnitTimelineInteractionPoint* point = unitTimelineInteractionPoint.Get();
    UnitPart::IUnit* unit = currentUnit.Get();
    if (point != nullptr && unit != nullptr) {
        // The spot may return null when nothing could start, and IsRunning reads that as not
        // running.
        currentInteraction = point->StartInteraction(*unit);
    }
    HideFinger();
    // Only the button reference is dropped. The stored unit stays, so its exit still passes the
    // check in OnTriggerExit and removes the button from the HUD.
    button = nullptr;
    if (UseOneTime) {
        // The exit this raises takes the button back at once.
        for (Engine::Collider* shape : GetObject().GetComponents<Engine::Collider>()) {
            // Every shape on the object goes off, because one left enabled could raise another
            // entry.
            shape->SetEnabled(false);
        }
    }
}

void UnitTimelineInteractionPointTrigger::HideFinger() const {
    if (!showHelpFinger) {
        return;
    }
    if (UiPart::FingerPanel* finger = Hud() != nullptr ? Hud()->FingerPanel() : nullptr) {
        finger->Hide();
    }
}

}  // namespace MainProject
