/*
 * Judges collisions against a threshold and swaps a broken prop for its pieces. OnCollisionEnter
 * weighs the relative speed by a capped mass ratio and calls Break, which uses whichever services
 * the current InGameContext offers, then raises OnBreak and retires the prop. The isBreaked flag
 * allows one break per enabling.
 */
#include "units/breakables/Breakable.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/contacts/Collision.h"
#include "units/breakables/BreakedObjectController.h"

namespace MainProject {
namespace {

constexpr const char* NO_MASS_ERROR = "Breakable: a mass of 0 or less cannot judge a hit; 10 is used";

}  // namespace

TOWNHOLD_COMPONENT(Breakable);

void Breakable::Awake() {
    if (const Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>()) {
        mass = body->Mass;
    }
    // Mass is a divisor in the hit formula, so zero cannot stand.
    if (mass <= 0) {
        Engine::Log::Error(NO_MASS_ERROR);
        mass = DEFAULT_MASS;
    }
}

void Breakable::OnEnable() {
    // A prop taken from the pool again is whole.
    isBreaked = false;
}

void Breakable::OnCollisionEnter(const Engine::Collision& collision) {
    const float ownMass = mass > 0 ? mass : DEFAULT_MASS;
    // For a prop of 10, a body of 300 counts as 100 and a collider without a body as 50; a
    // negative mass counts as 0.
    const float otherMass =
        collision.Rigidbody != nullptr
            ? std::min(std::max(collision.Rigidbody->Mass, 0.0f), ownMass * maxOtherMassFactorDynamic)
            : ownMass * maxOtherMassFactorStatic;
    // With mass 10 and the default threshold of 5, a wall met at 1.2 gives 1.2 * 50 / 10 = 6 and
    // breaks the prop, while a body of 2 at speed 20 gives 4 and does not.
    float impulse = collision.RelativeVelocity.Magnitude() * otherMass / ownMass;
    if (collision.GetObject().Layer() == Game::Layer_Ragdoll) {
        // Applied after the mass cap, so a ragdoll can exceed the limit set for other bodies.
        impulse *= ragdollForceFactor;
    }
    // A hit exactly at the threshold leaves the prop whole.
    if (impulse > impulsToBreak) {
        Break(collision);
    }
}

void Breakable::Break(const Engine::Collision& collision) {
    if (isBreaked) {
        return;
    }
    // Set before any spawning or listener runs, so a further hit during them cannot break the prop
    // twice.
    isBreaked = true;
    const Engine::Transform& transform = GetTransform();
    const Engine::Vector3 position = transform.Position();
    const Engine::Quaternion rotation = transform.Rotation();
    InGameContext* context = InGameContext::Current.get();
    if (breakedObjectTemplate != nullptr && context != nullptr &&
        context->BreakedObjectController != nullptr) {
        // A collision without contact points scatters the pieces from the prop's own position.
        const Engine::Vector3 contactPoint =
            collision.ContactCount() > 0 ? collision.GetContact(0).Point : position;
        context->BreakedObjectController->SpawnBreakedObject(breakedObjectTemplate, position, rotation,
                                                             contactPoint);
    }
    if (particleTemplate != nullptr && context != nullptr && context->ParticlesPool != nullptr) {
        // The offset turns with the prop: (1, 0, 0) on a prop yawed by 180 degrees lands at -1 on
        // world x.
        context->ParticlesPool->Pop(particleTemplate, position + rotation * particleOffset, rotation, true);
    }
    if (context != nullptr && context->WorldSoundsController != nullptr) {
        context->WorldSoundsController->InvokeWorldSound(breakSound, position);
    }
    OnBreak.Raise();
    // Kept last, because a pushed object may be handed out again. Without a pool the prop is just
    // switched off.
    if (context != nullptr && context->ObjectsPool != nullptr) {
        context->ObjectsPool->Push(&GetObject());
    } else {
        GetObject().SetActive(false);
    }
}

}  // namespace MainProject
