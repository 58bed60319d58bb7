/*
 * Plays a cutscene for one unit at a time and tracks it through currentInteraction, which IsBusy
 * and CanInteract read. StartInteraction builds the interaction, subscribes to its end when there
 * are completion actions, and starts it; the completion then sets the lock time and applies the
 * actions to the unit. StopCurrentInteraction, which disabling also calls, sets the lock time
 * itself, interrupts and lets go of the interaction.
 */
#include "citylife/citizens/UnitTimelineInteractionPoint.h"

#include "frame/units/IUnit.h"
#include "levelscript/cutscene/TimeLineInteraction.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/cutscene/PlayableDirector.h"
#include "platform/data/TypeRegistry.h"
#include "units/actions/UnitActionExtensions.h"

namespace MainProject {

TOWNHOLD_COMPONENT(UnitTimelineInteractionPoint);

void UnitTimelineInteractionPoint::OnDisable() {
    UnitInteractionPoint::OnDisable();
    StopCurrentInteraction();
}

bool UnitTimelineInteractionPoint::IsBusy() const {
    return currentInteraction != nullptr && !currentInteraction->IsCompleted();
}

bool UnitTimelineInteractionPoint::CanInteract(const UnitPart::IUnit&) const {
    return !IsBusy() && Engine::Time::GameTime() > lockTime;
}

std::shared_ptr<InteractionBase> UnitTimelineInteractionPoint::StartInteraction(UnitPart::IUnit& unit) {
    if (IsBusy()) {
        currentInteraction->Interrupt();
        Engine::Log::Error(RESTART_ERROR);
    }
    // A missing director is only reported: the interaction is still created, started and returned.
    if (timeline.Get() == nullptr) {
        Engine::Log::Error("UnitTimelineInteractionPoint '" + GetObject().Name() +
                           "': no cutscene director is set; the interaction ends at once");
    }
    currentInteraction = std::make_shared<TimeLineInteraction>(&unit, timeline.Get(), canbeInterupted);
    // The subscription comes before Start, so a cutscene that ends at once is still heard. The
    // unit travels as its id proxy, the form in which the actions take it.
    if (!onCompleteActions.empty()) {
        // Held weakly: the spot may go before its last cutscene does.
        currentInteraction->OnComplete.Subscribe(
            this, [self = Engine::Ref<UnitTimelineInteractionPoint>(this), proxy = unit.CurrentUnitProxy()] {
                if (UnitTimelineInteractionPoint* point = self.Get()) {
                    point->OnInteractionComplete(proxy);
                }
            });
    }
    ++uses;
    currentInteraction->Start();
    return currentInteraction;
}

void UnitTimelineInteractionPoint::OnInteractionComplete(const UnitPart::UnitIdProxy& unit) {
    // The rest counts from the end of the cutscene: one that ends at 40 with a cooldown of 10
    // keeps the spot closed up to and including 50.
    lockTime = Engine::Time::GameTime() + CooldownAfterUse;
    UnitPart::UnitActionExtensions::Apply(unit, onCompleteActions);
}

void UnitTimelineInteractionPoint::StopCurrentInteraction() {
    if (IsBusy()) {
        // Set here as well, because a spot without completion actions has no subscription that
        // would do it.
        lockTime = Engine::Time::GameTime() + CooldownAfterUse;
        // Keeps the spot's own interaction alive through its interrupt, whose completion may reach here.
        const std::shared_ptr<TimeLineInteraction> running = currentInteraction;
        running->Interrupt();
    }
    currentInteraction.reset();
}

}  // namespace MainProject
