/*
 * Turns a moving car's collisions into a hit effect and damage. A collision first has to be fast
 * enough; it may then show the effect, and goes on to do damage only if it touched an available
 * unit that has health and is not locked. The unit is pushed away from the car in the same call.
 * Two separate game-time locks, one for the effect and one per unit, keep a burst of contacts from
 * counting again and again.
 */
#include "citylife/cars/VehiclesDamageController.h"

#include <algorithm>

#include "citylife/cars/CarObject.h"
#include "citylife/cars/ICarMoveSpeed.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/contacts/Collision.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"

namespace MainProject {

TOWNHOLD_COMPONENT(VehiclesDamageController);

namespace {

// Closer than this, the car and the unit give no direction to push along.
constexpr float MIN_PUSH_DISTANCE = 0.00001f;

}  // namespace

void VehiclesDamageController::Awake() {
    // The car's own parts: the car may stand in a group of the level, so not the scene's root.
    carObject = GetComponentInParent<CarObject>(true);
    carMoveSpeed = GetComponentInParent<ICarMoveSpeed>(true);
}

void VehiclesDamageController::OnCollisionEnter(const Engine::Collision& collision) {
    // Looked up again in case `Awake` found nothing. Without a speed source the speed counts as 0,
    // which the default threshold turns away.
    if (!carMoveSpeed) {
        carMoveSpeed = GetComponentInParent<ICarMoveSpeed>(true);
    }
    const ICarMoveSpeed* moveSpeed = carMoveSpeed.Get();
    const float speed = moveSpeed != nullptr ? moveSpeed->MoveSpeed() : 0.0f;
    if (std::abs(speed) < minSpeedToDamage) {
        return;
    }
    const float now = Engine::Time::GameTime();
    // A collision may report no contact points; the touched object's position then takes the place
    // of the contact.
    const Engine::Vector3 contact =
        collision.ContactCount() > 0 ? collision.GetContact(0).Point : collision.Transform().Position();
    // Comes before the unit checks, so walls and units still under their lock can show the effect
    // too.
    if (hitFxTemplate != nullptr && now >= particleLockTime) {
        particleLockTime = now + PARTICLE_LOCK_TIME;
        InGameContext::LevelParticlesPool().Pop(hitFxTemplate,
                                                contact + Engine::Vector3(0, PARTICLE_RAISE, 0),
                                                Engine::Quaternion::Identity(), true);
    }

    Engine::Transform& touched = collision.Transform();
    UnitPart::IUnit* unit = touched.GetObject().GetComponent<UnitPart::IUnit>();
    if (unit == nullptr || !unit->IsAvailable()) {
        return;
    }
    const auto lock = killedUnitsDictionary.find(unit);
    // A unit hit at 5.0 s is locked until 5.3 s: a contact at 5.2 s is dropped, one at 5.4 s hurts
    // it again.
    if (lock != killedUnitsDictionary.end() && lock->second > now) {
        return;
    }
    UnitPart::IHealth* health = unit->sceneObject().GetComponent<UnitPart::IHealth>();
    if (health == nullptr) {
        return;
    }
    // Set only once health is found, so a unit without it takes no lock. The pointer serves as a
    // key and is not dereferenced through the map.
    killedUnitsDictionary[unit] = now + UNIT_LOCK_TIME;

    const Engine::Vector3 away = touched.Position() - GetTransform().Position();
    // When the positions all but coincide the direction is zero: the unit is hurt but not pushed.
    const Engine::Vector3 direction =
        away.Magnitude() < MIN_PUSH_DISTANCE ? Engine::Vector3() : away.Normalized();
    // With the defaults, 2 m/s gives 20 and is raised to 50, 10 m/s gives 100, and 30 m/s gives
    // 300 and is cut to 200.
    const float push = std::clamp(forceMultiplicator * speed, minForce, maxForce);
    if (!carObject) {
        carObject = GetComponentInParent<CarObject>(true);
    }
    const CarObject* car = carObject.Get();
    const UnitPart::IUnit* driver = car != nullptr ? car->Driver() : nullptr;
    // The damage is put down to the driver if there is one, else to the car, else to an empty
    // origin.
    const InGameObjectIdProxy origin = driver != nullptr ? driver->CurrentObjectProxy()
                                       : car != nullptr  ? car->CurrentObjectProxy()
                                                         : InGameObjectIdProxy();
    UnitPart::HealthExtensions::DoDamage(health, damage, origin,
                                         UnitPart::ForceContext(direction * push, forceMode), contact);
}

}  // namespace MainProject
