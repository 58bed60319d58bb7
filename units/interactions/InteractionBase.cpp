/*
 * Handles the start and completion of an interaction: starting hands shared ownership to the
 * level's controller, and completing raises `OnComplete`.
 */
#include "units/interactions/InteractionBase.h"

#include "frame/context/InGameContext.h"
#include "platform/core/Log.h"
#include "units/interactions/InteractionController.h"

namespace MainProject {

void InteractionBase::SetIsCompleted(bool value) {
    if (isCompleted == value) {
        return;
    }
    // Stored before the event, so a listener that sets true again returns early instead of raising
    // it twice.
    isCompleted = value;
    if (value) {
        OnComplete.Raise();
    }
}

void InteractionBase::Start() {
    RegisterWithController();
}

bool InteractionBase::RegisterWithController() {
    InteractionController* controller =
        InGameContext::Current != nullptr ? InGameContext::Current->InteractionController : nullptr;
    if (controller == nullptr) {
        Engine::Log::Error(NO_CONTROLLER_ERROR);
        return false;
    }
    // Empty unless a `std::shared_ptr` already owns the object, so registering from a constructor
    // fails.
    std::shared_ptr<InteractionBase> self = weak_from_this().lock();
    if (self == nullptr) {
        Engine::Log::Error(NOT_SHARED_ERROR);
        return false;
    }
    controller->RegisterNew(std::move(self));
    return true;
}

void InteractionBase::Interrupt() {
    Engine::Log::Error(INTERRUPT_ERROR);
    SetIsCompleted(true);
}

}  // namespace MainProject
