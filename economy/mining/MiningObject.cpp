#include "economy/mining/MiningObject.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "units/health/IHealth.h"

namespace MainProject {

TOWNHOLD_COMPONENT(MiningObject);

void MiningObject::Awake() {
    if (visualRoot.IsUnset() && GetTransform().ChildCount() > 0) {
        visualRoot = &GetTransform().GetChild(0).GetObject();
    }
    health = GetComponent<UnitPart::IHealth>();
}

Engine::Transform& MiningObject::VisualRoot() const {
    Engine::SceneObject* root = visualRoot.Get();
    return root != nullptr ? root->GetTransform() : GetTransform();
}

bool MiningObject::IsAvailable() const {
    if (!GetObject().IsActiveInHierarchy()) {
        return false;
    }
    if (health.Get() == nullptr) {
        health = GetComponent<UnitPart::IHealth>();
    }
    const UnitPart::IHealth* current = health.Get();
    return current != nullptr && current->CurrentHealth() > 0.0f;
}

Engine::Vector3 MiningObject::GetLookPoint(Engine::Vector3) const {
    return GetTransform().Position();
}

Engine::Vector3 MiningObject::GetClosestCenter(Engine::Vector3) const {
    return GetTransform().Position();
}

void MiningObject::Shake() {
    Engine::Transform& root = VisualRoot();
    Engine::Tweens::Complete(root);
    Engine::Tweens::PunchScale(root, Engine::Vector3(SHAKE_PUNCH, SHAKE_PUNCH, SHAKE_PUNCH), SHAKE_DURATION,
                               SHAKE_VIBRATO, SHAKE_ELASTICITY);
}

}  // namespace MainProject
