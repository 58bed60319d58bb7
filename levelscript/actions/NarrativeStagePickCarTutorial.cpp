/*
 * A two-step tutorial: the player is first pointed to a car, then guided to a target. The start
 * subscribes to the player's changes and to the car's get-in button, and Update watches the
 * distance; entering a car or moving far enough away leads to EndLooking, which switches to the
 * second step. Reaching the target is not tested here, and the stage end takes down guidance,
 * finger and subscriptions.
 */
#include "levelscript/actions/NarrativeStagePickCarTutorial.h"

#include "citylife/cars/InteractionGetInCarTrigger.h"
#include "frame/context/InGameContext.h"
#include "levelscript/actions/NarrativeStageGuidanceActions.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/guidance/GPSController.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/FingerPanel.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/controls/Button.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStagePickCarTutorial);

namespace {

UiPart::FingerPanel* Finger() {
    if (InGameContext::Current == nullptr) {
        return nullptr;
    }
    const UiPart::UiInGame* hud = InGameContext::Current->UiInGame.Get();
    return hud != nullptr ? hud->FingerPanel() : nullptr;
}

void HideFinger() {
    if (UiPart::FingerPanel* finger = Finger()) {
        finger->Hide();
    }
}

}  // namespace

void NarrativeStagePickCarTutorial::OnStartStage() {
    Engine::SceneObject* car = carTransform.Get();
    if (car == nullptr) {
        return;
    }
    // Must run before the subscribed references are overwritten, or a second start without an end
    // between would lose track of the old subscriptions.
    Unsubscribe();
    currentState = CurrentState::LookingForCar;
    running = true;
    SetEnabled(true);
    if (InGameContext::Current != nullptr) {
        if (ArrowController* arrow = InGameContext::Current->ArrowController.Get()) {
            arrow->SetTarget(&car->GetTransform(), false);
        }
        if (UserUnitController* user = InGameContext::Current->UserUnitController.Get()) {
            user->OnChange.Subscribe(this, &NarrativeStagePickCarTutorial::OnUserChange);
            subscribedUser = user;
        }
    }
    // Without a trigger there is no finger hint, but the player's change event and the distance
    // can still end the search.
    if (InteractionGetInCarTrigger* trigger = car->GetComponentInChildren<InteractionGetInCarTrigger>(true)) {
        trigger->OnButtonShowed.Subscribe(this, &NarrativeStagePickCarTutorial::OnButtonShowed);
        subscribedTrigger = trigger;
    }
}

void NarrativeStagePickCarTutorial::OnEndStage() {
    // A start without a car leaves `running` false, and the end then must not stop guidance or
    // hide a finger that this action never showed.
    if (!running) {
        return;
    }
    running = false;
    Unsubscribe();
    StageGuidance::Stop(gpsController.Get());
    HideFinger();
    SetEnabled(false);
}

void NarrativeStagePickCarTutorial::OnDestroy() {
    Unsubscribe();
    NarrativeStageActionBase::OnDestroy();
}

void NarrativeStagePickCarTutorial::Update() {
    if (!running || currentState != CurrentState::LookingForCar) {
        return;
    }
    const NarrativeStage* stage = Stage();
    const Engine::SceneObject* car = carTransform.Get();
    const UserUnitController* user = subscribedUser.Get();
    if (stage == nullptr || !stage->IsActive() || car == nullptr || user == nullptr) {
        return;
    }
    const Engine::Transform* active = user->Current().GetActiveTransform();
    if (active == nullptr) {
        return;
    }
    // Both sides are squared, which saves the root. The default 220 is a distance of about 14.8:
    // at 12 the square is 144 and the search goes on, at 15 it is 225 and the search ends.
    if ((car->GetTransform().Position() - active->Position()).SqrMagnitude() > sqrDistanceToExit) {
        EndLooking();
    }
}

void NarrativeStagePickCarTutorial::OnUserChange(const UserUnitController::Data&,
                                                 const UserUnitController::Data& next) {
    // The player subscription outlives the search, so without the state test getting into a second
    // car would start the guidance again.
    if (next.Car != nullptr && currentState == CurrentState::LookingForCar) {
        EndLooking();
    }
}

void NarrativeStagePickCarTutorial::OnButtonShowed(bool shown, Engine::Button* button) {
    UiPart::FingerPanel* finger = Finger();
    if (finger == nullptr) {
        return;
    }
    // The finger follows the button: a hide event, or a show event without a button, takes it
    // away.
    if (shown && button != nullptr) {
        finger->SetTarget(&button->GetTransform());
    } else {
        finger->Hide();
    }
}

void NarrativeStagePickCarTutorial::EndLooking() {
    // Both callers test for LookingForCar, so this change lets the switch happen once per stage
    // start.
    currentState = CurrentState::GoingToTarget;
    StageGuidance::Start(targetTransform.Get(), gpsController.Get());
    if (InteractionGetInCarTrigger* trigger = subscribedTrigger.Get()) {
        // The button event is dropped before the finger is hidden, so a later one cannot bring it
        // back during the drive.
        trigger->OnButtonShowed.UnsubscribeAll(this);
    }
    subscribedTrigger = nullptr;
    HideFinger();
    SetEnabled(false);
}

// Clearing both references makes a repeated call do nothing, which matters as the start, the end
// and the destruction all come through here.
void NarrativeStagePickCarTutorial::Unsubscribe() {
    if (UserUnitController* user = subscribedUser.Get()) {
        user->OnChange.UnsubscribeAll(this);
    }
    subscribedUser = nullptr;
    if (InteractionGetInCarTrigger* trigger = subscribedTrigger.Get()) {
        trigger->OnButtonShowed.UnsubscribeAll(this);
    }
    subscribedTrigger = nullptr;
}

}  // namespace MainProject
