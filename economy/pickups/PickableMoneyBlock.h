#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Collider;
}

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject {
namespace UnitPart {
class HierarchyTransformIdConfig;
}

/// A pooled money pickup dropped by a dying unit: it grows in where the body lies after a delay, waits
/// for the player's unit, pays at the touch and flies its money model into the unit's anchor; unpicked
/// it shrinks away after its life time. Either way it goes back to the pool.
class PickableMoneyBlock : public Engine::Component {
public:
    static constexpr float GROW_TIME = 0.3f;  ///< game seconds the block takes to grow in
    static constexpr float PICK_TIME = 0.5f;  ///< game seconds of the money's flight and of the shrink-out

    /// Called right after the block was taken from the pool: the body it shows at, the money it pays
    /// and the game seconds before it shows.
    void Initialize(Engine::Transform* target, int amount, float delay);

    /// Null once the target's object is gone.
    Engine::Transform* Target() const { return target.Get() != nullptr ? &target->GetTransform() : nullptr; }
    int CountToAdd() const { return countToAdd; }
    float DelayToShow() const { return delayToShow; }
    /// Grown in, not yet picked or expired.
    bool IsActive() const { return isActive; }

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("selfCollider", selfCollider);
        visit("visualTransform", visualTransform);
        visit("moneyVisualTransform", moneyVisualTransform);
        visit("attachAnchorConfig", attachAnchorConfig);
        visit("lifeTime", lifeTime);
        visit("pickMoneySound", pickMoneySound);
    }

private:
    Engine::Routine ShowRoutine();
    Engine::Routine LifeRoutine();
    /// Where the body lies: x and z of the ragdoll's first bone, y of the unit; the unit's position
    /// when it left no ragdoll (or one without bones).
    Engine::Vector3 PlacePosition() const;
    void SetColliderEnabled(bool enabled);
    void Deactivate();

    Engine::Ref<Engine::Collider> selfCollider;             // the trigger, on only while pickable
    bool isActive = true;                                   // pickable now
    Engine::Ref<Engine::SceneObject> visualTransform;       // grows in and shrinks out
    Engine::Ref<Engine::SceneObject> moneyVisualTransform;  // flies to the unit
    const UnitPart::HierarchyTransformIdConfig* attachAnchorConfig = nullptr;  // the anchor it flies to
    Engine::Vector3 startMoneyOffset;  // the money model's local position under the visual
    float lifeTime = 20.0f;            // game seconds pickable before it shrinks away, >= 0
    const SoundPart::SoundEventConfig* pickMoneySound = nullptr;
    int countToAdd = 0;  // money units, >= 0

    Engine::Ref<Engine::SceneObject> target;
    float delayToShow = 0;  // game seconds
};

}  // namespace MainProject
