/*
 * Passes a component's enabling, routines and destruction on to `Lifecycle` and
 * `RoutineScheduler`, with the component itself as host.
 */
#include "platform/core/Component.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/SceneObject.h"

namespace Engine {

Component::~Component() {
    // The derived part is already destroyed here, so virtual calls no longer reach its overrides.
    Lifecycle::ForgetComponent(*this);
    RoutineScheduler::StopAll(*this);
}

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the call, so `Lifecycle` already reads the new value.
    enabled = value;
    Lifecycle::OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    RoutineScheduler::Stop(routine);
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopAll(*this);
}

}  // namespace Engine
