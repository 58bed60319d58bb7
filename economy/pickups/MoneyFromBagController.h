#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Animator;
class Collider;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject {

/// A pooled money note leaked by an enemy's bag: it drops, pops up into the air and pays the player's
/// unit that touches it, then flies onto that unit and goes back to the pool. Untouched it stays.
class MoneyFromBagController : public Engine::Component {
public:
    static constexpr float FLY_UP_HEIGHT = 0.8f;  ///< world height the note rises to
    static constexpr float FLY_UP_TIME = 0.3f;    ///< game seconds of the rise
    static constexpr float PICK_HEIGHT = 0.6f;    ///< units above the toucher it flies to
    static constexpr float PICK_MOVE_TIME = 0.3f;
    static constexpr float PICK_SHRINK_TIME = 0.5f;

    /// Starts a note at `spawn`'s pose paying `amount`; it passes through the bag's `bagShapes`.
    void Activate(const std::vector<Engine::Collider*>& bagShapes, int amount,
                  const Engine::Transform& spawn);

    bool IsActive() const { return isActive; }
    int MoneyPerAdd() const { return moneyPerAdd; }

    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("mainCollider", mainCollider);
        visit("anchor", anchor);
        visit("target", target);
        visit("stateMachine", stateMachine);
        visit("pickMoneySound", pickMoneySound);
        visit("delayToFlyUp", delayToFlyUp);
    }

private:
    Engine::Routine FlyRoutine();
    void Touch(const Engine::Collider& shape);
    /// The visible parts back at their authored poses, the note back in the pool.
    void PutBack();

    bool isActive = false;                       // pickable now
    Engine::Ref<Engine::Collider> mainCollider;  // the body's shape
    Engine::Ref<Engine::SceneObject> anchor;     // flies up
    Engine::Ref<Engine::SceneObject> target;     // the visible note under the anchor
    Engine::Ref<Engine::Animator> stateMachine;  // spins the note; "Play" once it is up
    Engine::Vector3 startTargetOffset;           // the visible note's local position
    Engine::Vector3 startTargetScale = Engine::Vector3::One();
    int moneyPerAdd = 0;  // money units paid
    const SoundPart::SoundEventConfig* pickMoneySound = nullptr;
    float delayToFlyUp = 0.5f;  // game seconds on the ground before it rises, >= 0
};

}  // namespace MainProject
