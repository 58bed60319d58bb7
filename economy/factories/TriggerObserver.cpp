/*
 * Passes each trigger callback on as an event carrying this observer and the address of the other
 * collider.
 */
#include "economy/factories/TriggerObserver.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(TriggerObserver);

void TriggerObserver::OnTriggerEnter(Engine::Collider& other) {
    OnEnter.Raise(this, &other);
}

void TriggerObserver::OnTriggerExit(Engine::Collider& other) {
    OnExit.Raise(this, &other);
}

}  // namespace MainProject
