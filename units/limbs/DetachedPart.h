#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"

namespace Engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace MainProject::UnitPart {

/// A pooled loose limb that flies off a unit, lies a while, sinks into the ground and goes back to the
/// pool.
class DetachedPart : public Engine::Component {
public:
    /// Game seconds during which the loose limb passes through the unit it came off.
    static constexpr float IGNORE_UNIT_TIME = 0.3f;
    /// How far it sinks at the end of its life, world units, and over how many game seconds.
    static constexpr float SINK_DEPTH = 1.0f;
    static constexpr float SINK_TIME = 1.0f;

    /// Takes the limb's world pose and starts the loose limb's life; it ignores the unit's shape for a moment
    /// so it does not burst out of the body.
    void Activate(Engine::Transform& target, Engine::Collider* unitCollider);
    /// Pushes the body by `forceCoefficient` times (direction + up times `yCoefficient`), in `forceMode`.
    void AddForce(Engine::Vector3 direction);

    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("lifeTime", lifeTime);
        visit("selfCollider", selfCollider);
        visit("selfRigidbody", selfRigidbody);
        visit("forceMode", forceMode);
        visit("forceCoefficient", forceCoefficient);
        visit("yCoefficient", yCoefficient);
    }

private:
    Engine::Routine RestoreCollisionRoutine(Engine::Ref<Engine::Collider> unitCollider);
    Engine::Routine LifeRoutine();
    void IgnoreUnit(bool ignore);

    float lifeTime = 5;  // game seconds before it sinks, >= 0
    Engine::Ref<Engine::Collider> selfCollider;
    Engine::Ref<Engine::Rigidbody> selfRigidbody;
    Engine::ForceMode forceMode = Engine::ForceMode::Force;
    float forceCoefficient = 0;  // the push, in the force mode's unit per unit of direction
    float yCoefficient = 0;      // share of straight up added to the direction
    Engine::Ref<Engine::Collider> ignoredUnitCollider;  // set while the unit's shape is ignored
};

}  // namespace MainProject::UnitPart
