#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
struct Collision;
}

namespace MainProject::SimpleAI {

/// Relays the beginning of every collision with its object's shapes to whoever listens (a unit's steps).
class CollisionDetecter : public Engine::Component {
public:
    Engine::Event<const Engine::Collision&> OnContactEnterAction;

    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::SimpleAI
