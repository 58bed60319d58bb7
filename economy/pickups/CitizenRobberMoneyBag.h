#pragma once

#include <vector>

#include "frame/units/UnitEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"

namespace Engine {
class Collider;
}

namespace MainProject {
namespace UnitPart {
class IUnit;
}

/// A robber's loot bag: a prop on the carrier's body. When the carrier dies it is thrown off, lies a
/// while, sinks into the ground and hangs itself back on the body for the carrier's next life.
class CitizenRobberMoneyBag : public Engine::Component {
public:
    static constexpr float LIE_TIME = 4.0f;    ///< game seconds the thrown bag lies
    static constexpr float SINK_TIME = 1.5f;   ///< game seconds it takes to sink
    static constexpr float SINK_DEPTH = 1.0f;  ///< units it sinks

    /// Hangs on its carrier (not thrown off).
    bool IsCarried() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("forceMode", forceMode);
        visit("forwardForce", forwardForce);
        visit("upForce", upForce);
    }

private:
    /// Back on the carrier at its authored pose, listening for the carrier's death.
    void Reinitialize();
    void OnCarrierDead(const UnitPart::UnitIdProxy& unit, const InGameObjectIdProxy& killer);
    /// Throws the bag (once its body is dynamic), lets it lie, sinks it and hangs it back.
    Engine::Routine ReturnRoutine(Engine::Vector3 push);
    void Unsubscribe();

    std::vector<Engine::Collider*> colliders;  // the bag's shapes, refilled at every switch
    Engine::ForceMode forceMode = Engine::ForceMode::Impulse;
    float forwardForce = 10;  // along the bag's forward, in `forceMode` units
    float upForce = 0;        // straight up, in `forceMode` units
    bool isAlife = true;      // false once the carrier died
    Engine::Vector3 spawnPosition;
    Engine::Quaternion spawnRotation = Engine::Quaternion::Identity();
    Engine::Ref<Engine::SceneObject> spawnParent;
    Engine::Ref<UnitPart::IUnit> unit;
    Engine::Ref<Engine::SceneObject> targetOfActive;  // the carrier's object
};

}  // namespace MainProject
