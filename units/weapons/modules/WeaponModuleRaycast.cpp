/*
 * Fires a shot whose visible bullet and whose damage run separately. On DoDamage the module pops a
 * bullet effect, derives the flight time from distance and speed, and starts two routines. One
 * waits out the flight on the owner's object, then casts a ray that damages and pushes the units
 * it strikes. The other runs on the objects pool and returns the bullet when its particles are
 * done. Both carry their own copies and references, so neither needs the module after the start.
 */
#include "units/weapons/modules/WeaponModuleRaycast.h"

#include <array>

#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/shakes/OffsetShakeConfig.h"
#include "frame/units/IUnit.h"
#include "levelscript/camera/ShakeableCamera.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/modules/WeaponSpawnAnchor.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {
namespace {

/// What a pending ray needs once its wait is over; nothing in it points into the module, which may
/// be gone by then.
struct PendingRay {
    Engine::Ref<Engine::SceneObject> from;    // the muzzle anchor's object
    Engine::Ref<Engine::SceneObject> target;  // the aimed target's object
    // Used to leave the shooter's unit out of the hits.
    Engine::Ref<UnitPart::IUnit> ownUnit;
    Engine::Ref<IInGameObject> shooter;
    // Set from the distance at the moment of the shot; a target that moves afterwards does not
    // change it.
    float delay = 0;  // game seconds
    int damage = 0;
    float force = 0;
    Engine::ForceMode forceMode = Engine::ForceMode::Force;
};

// The ray is taken by value because the routine resumes after Shoot has returned, when a reference
// to the caller's temporary would dangle.
Engine::Routine FireAfterFlight(PendingRay ray) {
    co_await Engine::WaitSeconds{ray.delay};
    Engine::SceneObject* from = ray.from.Get();
    Engine::SceneObject* target = ray.target.Get();
    // If the muzzle or the target disappeared during the flight, the shot ends without damage.
    if (from == nullptr || target == nullptr) {
        co_return;
    }
    // Both positions are read after the wait, so the ray goes to where the target is now, not
    // where it was when the shot was fired.
    const Engine::Vector3 start = from->GetTransform().Position();
    const Engine::Vector3 aim = target->GetTransform().Position();
    const Engine::Vector3 toTarget = aim - start;
    const Engine::Vector3 direction = toTarget.Normalized();
    // Muzzle and target at the same point give no direction to cast along.
    if (direction.SqrMagnitude() == 0) {
        co_return;
    }
    std::array<Engine::RaycastHit, WeaponModuleRaycast::RAY_HIT_CAPACITY> hits;
    // The ray collects hits along the whole line and runs RAY_EXTRA_LENGTH past the target's
    // position, so units in between or just behind can be struck as well. The array's size limits
    // how many hits come back.
    const int count =
        Engine::Physics::RaycastAll(start, direction, hits.data(), static_cast<int>(hits.size()),
                                    toTarget.Magnitude() + WeaponModuleRaycast::RAY_EXTRA_LENGTH);
    const IInGameObject* shooter = ray.shooter.Get();
    // If the shooter has gone by now, the damage is still dealt, with a default proxy as its
    // origin.
    const InGameObjectIdProxy origin =
        shooter != nullptr ? shooter->CurrentObjectProxy() : InGameObjectIdProxy();
    // Not normalised: a target twice as far is pushed twice as hard.
    const UnitPart::ForceContext push(toTarget * ray.force, ray.forceMode);
    for (int i = 0; i < count; ++i) {
        const Engine::Transform* struck = hits[static_cast<size_t>(i)].Transform();
        // Colliders often sit on child objects, so the unit is searched for up the hierarchy. Hits
        // without a unit, such as scenery, are skipped and do not stop the shot.
        UnitPart::IUnit* unit =
            struck != nullptr ? struck->GetObject().GetComponentInParent<UnitPart::IUnit>() : nullptr;
        if (unit == nullptr || unit == ray.ownUnit.Get()) {
            continue;
        }
        UnitPart::IHealth* health = unit->sceneObject().GetComponent<UnitPart::IHealth>();
        UnitPart::HealthExtensions::DoDamage(health, static_cast<float>(ray.damage), origin, push,
                                             hits[static_cast<size_t>(i)].Point);
        // From here on it is just the visual reaction, which needs both a health with its own
        // particles and a running level.
        if (health == nullptr || health->CustomParticles() == nullptr || InGameContext::Current == nullptr) {
            continue;
        }
        if (Shared::ParticlesPool* particles = InGameContext::Current->ParticlesPool) {
            particles->Pop(health->CustomParticles(), aim + Engine::Vector3::Up(),
                           Engine::Quaternion::Identity(), true);
        }
    }
}

/// Gives the bullet effect back once it has flown and played out; a looping one stops emitting when
/// its flight ends.
Engine::Routine GiveBackWhenPlayed(Engine::Ref<Engine::SceneObject> bullet,
                                   Engine::Ref<Shared::ObjectsPool> pool, float flightTime) {
    // Found before the wait and kept as a reference, so the checks below notice if the effect is
    // destroyed meanwhile. A bullet without a particle system simply goes back after the flight
    // time.
    const Engine::Ref<Engine::ParticleSystem> system(
        bullet ? bullet->GetComponentInChildren<Engine::ParticleSystem>(true) : nullptr);
    co_await Engine::WaitSeconds{flightTime};
    // A looping system would never run out by itself, and the wait below would not end.
    if (system && system->Looping) {
        system->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
    }
    while (system && system->IsAlive(true)) {
        co_await Engine::WaitFrame{};
    }
    // Switched off by someone else means it is no longer ours to give back.
    if (bullet && pool && bullet->IsActiveSelf()) {
        pool->Push(bullet.Get());
    }
}

/// The component of the owner's object that hosts its pending rays.
Engine::Component* RoutineHost(IWeaponController& owner) {
    // Routines are started on a component. The controller is preferred when it is one; otherwise
    // the first component of its object serves, and null means no ray can be scheduled.
    if (auto* component = dynamic_cast<Engine::Component*>(&owner)) {
        return component;
    }
    const auto& components = owner.sceneObject().Components();
    return components.empty() ? nullptr : components.front().get();
}

}  // namespace

WeaponModuleRaycast::WeaponModuleRaycast(IWeaponController& owner, IWeapon& weapon, const Data& settings)
    : WeaponModuleBase(owner, weapon), activeData(settings) {
    spawnTransform = &FindSpawnAnchor(owner, weapon, activeData.TriggerParentConfig);
}

void WeaponModuleRaycast::DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) {
    if (stage == WeaponEvent::DoDamage) {
        Shoot(target);
    }
}

// Null means there is no visible bullet; Shoot still goes on to the ray and the camera shake.
Engine::SceneObject* WeaponModuleRaycast::SpawnBullet() {
    Engine::SceneObject* anchor = spawnTransform.Get();
    Shared::ObjectsPool* pool =
        InGameContext::Current != nullptr ? InGameContext::Current->ObjectsPool : nullptr;
    if (activeData.BulletParticle == nullptr || anchor == nullptr || pool == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* bullet = pool->Pop(activeData.BulletParticle, &anchor->GetTransform());
    if (bullet == nullptr) {
        return nullptr;
    }
    // This heading along the owner's forward is what remains when there is no target; with one,
    // Shoot turns the bullet toward it.
    bullet->GetTransform().SetForward(WeaponController().transform().Forward());
    bullet->GetTransform().SetLocalPosition(activeData.MuzzleFlashPOffset);
    return bullet;
}

void WeaponModuleRaycast::Shoot(const std::optional<WeaponTargetData>& target) {
    Engine::SceneObject* bullet = SpawnBullet();
    IInGameObject* aimed = target.has_value() ? target->Target.Value() : nullptr;
    Engine::SceneObject* anchor = spawnTransform.Get();
    float flightTime = 0;
    if (aimed != nullptr && anchor != nullptr) {
        const Engine::Vector3 targetPosition = aimed->transform().Position();
        if (bullet != nullptr) {
            bullet->GetTransform().LookAt(targetPosition);
        }
        IWeaponController& owner = WeaponController();
        Engine::Component* host = RoutineHost(owner);
        // At speed 20 a target 10 units away is reached after 0.5 s. With a speed of 0 or less
        // there is no division and no ray, while the bullet and the shake still happen.
        if (activeData.Speed > 0) {
            flightTime = Engine::Vector3::Distance(anchor->GetTransform().Position(), targetPosition) /
                         activeData.Speed;
            if (host != nullptr && owner.sceneObject().IsActiveInHierarchy()) {
                host->StartRoutine(FireAfterFlight(
                    PendingRay{anchor, &aimed->sceneObject(),
                               owner.sceneObject().GetComponent<UnitPart::IUnit>(), owner.InGameObject(),
                               flightTime, activeData.Damage, activeData.Force, activeData.ForceMode}));
            }
        }
        // Every shooter's shot shakes, not only the player's.
        if (activeData.ShakeConfig != nullptr && InGameContext::Current != nullptr &&
            InGameContext::Current->ShakeableCamera != nullptr) {
            // The shake starts with the shot, not on arrival, and is placed at the target's
            // position at that moment.
            InGameContext::Current->ShakeableCamera->StartShake(activeData.ShakeConfig, targetPosition);
        }
    }
    if (bullet != nullptr) {
        // A bullet exists only if SpawnBullet found both the context and its pool, so neither is
        // tested again.
        Shared::ObjectsPool* pool = InGameContext::Current->ObjectsPool;
        if (pool->GetObject().IsActiveInHierarchy()) {
            // The pool hosts this routine, so the bullet's return does not depend on the shooter
            // staying alive. Without a target the flight time is 0 and just the playing out is
            // awaited.
            pool->StartRoutine(GiveBackWhenPlayed(bullet, pool, flightTime));
        }
    }
}

}  // namespace MainProject::WeaponPart
