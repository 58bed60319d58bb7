#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
}

namespace MainProject {

/// An invisible wall around a forbidden area: every physics step the player's body (its unit, or the
/// car it drives) overlaps the wall's trigger, the body is pushed back out in proportion to the overlap.
/// Nobody else is stopped by it.
class UserBlockWall : public Engine::Component {
public:
    /// Velocity change per unit of overlap depth, per physics step, 1/seconds.
    static constexpr float PUSH_PER_DEPTH = 2.0f;

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V&) {}

private:
    void PushOut(Engine::Collider& other) const;

    Engine::Ref<Engine::Collider> myCollider;  // the wall's own trigger, found when it wakes
};

}  // namespace MainProject
