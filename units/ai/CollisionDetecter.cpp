/*
 * Turns the collision callback of this component into an event, so that other objects can
 * subscribe to it.
 */
#include "units/ai/CollisionDetecter.h"

#include "platform/data/TypeRegistry.h"
#include "platform/physics/contacts/Collision.h"

namespace MainProject::SimpleAI {

TOWNHOLD_COMPONENT(CollisionDetecter);

void CollisionDetecter::OnCollisionEnter(const Engine::Collision& collision) {
    OnContactEnterAction(collision);
}

}  // namespace MainProject::SimpleAI
