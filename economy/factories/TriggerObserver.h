#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Collider;
}

namespace MainProject {

class TriggerObserver;

/// (observer, the other shape).
using TriggerObserverEvent = Engine::Event<TriggerObserver*, Engine::Collider*>;

/// Relays the trigger notifications of its object's shape to whoever listens, so a component on
/// another object can watch a trigger.
class TriggerObserver : public Engine::Component {
public:
    TriggerObserverEvent OnEnter;
    TriggerObserverEvent OnExit;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
