#pragma once

#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"
#include "platform/physics/ForceMode.h"

namespace MainProject {

class CarObject;
class ICarMoveSpeed;

/// Running people over: a collision with a unit while the car is moving hurts it and pushes it away
/// from the car, once per unit within a short lock; any collision at speed shows the hit effect.
class VehiclesDamageController : public Engine::Component {
public:
    /// Seconds during which a unit just hit cannot be hit again.
    static constexpr float UNIT_LOCK_TIME = 0.3f;
    /// Seconds between two hit effects.
    static constexpr float PARTICLE_LOCK_TIME = 0.2f;
    /// Metres above the contact point where the hit effect appears.
    static constexpr float PARTICLE_RAISE = 0.2f;

    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("minSpeedToDamage", minSpeedToDamage);
        visit("hitFxTemplate", hitFxTemplate);
        visit("damage", damage);
        visit("forceMultiplicator", forceMultiplicator);
        visit("minForce", minForce);
        visit("maxForce", maxForce);
        visit("forceMode", forceMode);
    }

private:
    float minSpeedToDamage = 0.8f;                    ///< metres per second below which nothing happens
    const Engine::Template* hitFxTemplate = nullptr;  ///< a particle effect; may be empty
    float damage = 100.0f;                            ///< health points per hit
    float forceMultiplicator = 10.0f;                 ///< push per metre per second of speed
    float minForce = 50.0f;                           ///< the push's bounds, in the force mode's unit
    float maxForce = 200.0f;
    Engine::ForceMode forceMode = Engine::ForceMode::Impulse;
    Engine::Ref<CarObject> carObject;
    Engine::Ref<ICarMoveSpeed> carMoveSpeed;
    std::unordered_map<const void*, float> killedUnitsDictionary;  // unit -> game time it may be hit again
    float particleLockTime = 0.0f;
};

}  // namespace MainProject
