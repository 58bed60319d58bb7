/*
 * Runs a seat by polling: StartInteraction creates and starts a sitting, Update watches for its
 * end and then sets the lock time, and CanInteract refuses while a sitting runs, during the rest
 * and after a break. The rest begins either in the watch or in StopCurrentInteraction, and
 * cooldownStarted records that it has begun. A break comes from the Breakable or from a joint, and
 * both end in Break.
 */
#include "citylife/citizens/UnitSitPoint.h"

#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "units/breakables/Breakable.h"
#include "units/interactions/InteractionSitting.h"

namespace MainProject {

TOWNHOLD_COMPONENT(UnitSitPoint);

void UnitSitPoint::Awake() {
    breakable = GetObject().GetComponent<Breakable>();
    // A seat without a Breakable is valid; it can still break through its joint.
    if (Breakable* seat = breakable.Get()) {
        seat->OnBreak.Subscribe(this, &UnitSitPoint::Break);
    }
}

void UnitSitPoint::OnDestroy() {
    if (Breakable* seat = breakable.Get()) {
        seat->OnBreak.UnsubscribeAll(this);
    }
}

void UnitSitPoint::Update() {
    WatchCompletion();
}

void UnitSitPoint::OnJointBreak(float) {
    Break();
}

bool UnitSitPoint::IsBusy() const {
    return currentInteraction != nullptr && !currentInteraction->IsCompleted();
}

bool UnitSitPoint::CanInteract(const UnitPart::IUnit&) const {
    if (IsBusy() || !allowInteraction) {
        return false;
    }
    // The comparison is strict: a sitting stopped at 20 with a cooldown of 5 keeps the seat closed
    // up to and including 25.
    return Engine::Time::GameTime() > lockTime;
}

std::shared_ptr<InteractionBase> UnitSitPoint::StartInteraction(UnitPart::IUnit& unit) {
    Engine::SceneObject* anchor = sitAnchor.Get() != nullptr ? sitAnchor.Get() : &GetObject();
    currentInteraction = std::make_shared<InteractionSitting>(&unit, &anchor->GetTransform(), maxSitDuration);
    // Arms the watch again before the start, so even a sitting that completes at once gets its
    // rest.
    cooldownStarted = false;
    ++uses;
    currentInteraction->Start();
    return currentInteraction;
}

void UnitSitPoint::WatchCompletion() {
    // A sitting raises no completion event of its own: the seat starts its rest in the frame it
    // sees the sitter stood up.
    if (!cooldownStarted && currentInteraction != nullptr && currentInteraction->IsCompleted()) {
        cooldownStarted = true;
        lockTime = Engine::Time::GameTime() + CooldownAfterUse;
    }
}

void UnitSitPoint::StopCurrentInteraction() {
    if (IsBusy()) {
        lockTime = Engine::Time::GameTime() + CooldownAfterUse;
        cooldownStarted = true;
        currentInteraction->Interrupt();
    }
    currentInteraction.reset();
}

void UnitSitPoint::Break() {
    // Nothing sets this flag back, which is what makes the break final.
    allowInteraction = false;
    StopCurrentInteraction();
}

}  // namespace MainProject
