/*
 * Makes a part's collider object answer as the health of the node above it. Each override asks
 * `NodeHealth` for the node's health and forwards the call, or gives a neutral answer when there
 * is none: zero health, no effects, its own object. Nothing about health is stored here but the
 * cached reference, so parts of one node share one health.
 */
#include "economy/mining/MiningPartHealth.h"

#include "economy/mining/MiningObject.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(MiningPartHealth);

// Goes up to the nearest node, then takes the health on that node's own object. A hit is cached; a
// miss is not, so the search repeats at the next call until a node is found. Refusing itself
// matters when the part sits on the node's object: the forwarding methods would otherwise call
// themselves without end.
UnitPart::IHealth* MiningPartHealth::NodeHealth() const {
    if (nodeHealth.Get() == nullptr) {
        const MiningObject* node = GetObject().GetComponentInParent<MiningObject>(true);
        UnitPart::IHealth* found =
            node != nullptr ? node->GetObject().GetComponent<UnitPart::IHealth>() : nullptr;
        // Never itself: a part under no node answers as an empty health.
        nodeHealth = found != this ? found : nullptr;
    }
    return nodeHealth.Get();
}

float MiningPartHealth::MaxHealth() const {
    const UnitPart::IHealth* health = NodeHealth();
    return health != nullptr ? health->MaxHealth() : 0.0f;
}

float MiningPartHealth::CurrentHealth() const {
    const UnitPart::IHealth* health = NodeHealth();
    return health != nullptr ? health->CurrentHealth() : 0.0f;
}

// Without a node the request is dropped and left unchanged.
void MiningPartHealth::DoChange(UnitPart::HealthChangeRequest& request) {
    if (UnitPart::IHealth* health = NodeHealth()) {
        health->DoChange(request);
    }
}

// The handler depends on whether a node is found at the time of the call, so a listener added to
// `noChanges` does not move to the node's handler later.
UnitPart::HealthChangeEventHandler& MiningPartHealth::OnChange() {
    UnitPart::IHealth* health = NodeHealth();
    return health != nullptr ? health->OnChange() : noChanges;
}

bool MiningPartHealth::ShowEffectsOnHit() const {
    const UnitPart::IHealth* health = NodeHealth();
    return health != nullptr && health->ShowEffectsOnHit();
}

const Engine::Template* MiningPartHealth::CustomParticles() const {
    const UnitPart::IHealth* health = NodeHealth();
    return health != nullptr ? health->CustomParticles() : nullptr;
}

Engine::Vector3 MiningPartHealth::CustomParticlesRotation() const {
    const UnitPart::IHealth* health = NodeHealth();
    return health != nullptr ? health->CustomParticlesRotation() : Engine::Vector3();
}

Engine::SceneObject& MiningPartHealth::sceneObject() const {
    const UnitPart::IHealth* health = NodeHealth();
    return health != nullptr ? health->sceneObject() : GetObject();
}

// Goes through `sceneObject` so that the object and the transform belong to the same owner, with
// or without a node.
Engine::Transform& MiningPartHealth::transform() const {
    return sceneObject().GetTransform();
}

}  // namespace MainProject
