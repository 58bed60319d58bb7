#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/tween/AnimationCurve.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace MainProject::UnitPart {

/// A pooled item that pops up where a unit fell; it can be picked up only once it has fully appeared.
class DropableItem : public Engine::Component {
public:
    /// Game seconds the pop-up takes.
    static constexpr float APPEAR_TIME = 0.5f;

    /// Hidden at once; after `delay` game seconds it appears where `target` was at this call (the body
    /// it dropped from goes back to its pool meanwhile), and its shape switches on when it is whole.
    void Initialize(Engine::Transform* target, float delay);

    void Awake() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("selfCollider", selfCollider);
        visit("curve", curve);
        visit("workOnAwake", workOnAwake);
    }

private:
    Engine::Routine AppearRoutine(float delay, Engine::Vector3 position);
    void SetColliderEnabled(bool enabled);

    Engine::Ref<Engine::Collider> selfCollider;  // off until the item has appeared
    Engine::AnimationCurve curve;                // the pop-up's easing over 0..1; no keys: linear
    bool workOnAwake = false;                    // an item placed in the scene: whole from the start
    Engine::RoutineHandle appearRoutine;
};

}  // namespace MainProject::UnitPart
