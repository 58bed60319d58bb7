/*
 * Blows up an object whose flammable has reached full heat. Start looks up the components, Update
 * watches state and heat, and Explode does the whole blast in one call. Falloff gives the share by
 * which both push and damage shrink with distance. The overlap buffer is shared by all instances,
 * so it is filled, read and cleared within that call.
 */
#include "units/explosions/ExplosionObject.h"

#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/shakes/BaseShakeConfig.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "levelscript/camera/ShakeableCamera.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "units/fire/FlammableObject.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ExplosionObject);

float ExplosionObject::Falloff(float distance, float radius) {
    // A zero radius would divide by zero below, so it counts as full strength. With radius 5,
    // distance 2 gives 0.6, while 4 and beyond give 0.2.
    if (radius <= 0) {
        return 1;
    }
    return Engine::Mathf::Clamp(1 - Engine::Mathf::Min(distance, radius) / radius, MIN_FALLOFF, 1.0f);
}

void ExplosionObject::Start() {
    flammableObject = GetComponent<FirePart::FlammableObject>();
    inGameObject = GetComponent<IInGameObject>();
}

void ExplosionObject::Update() {
    const FirePart::FlammableObject* flammable = flammableObject.Get();
    // Heat alone is not enough: the flammable must also be burning. An object without a flammable
    // never explodes by itself.
    if (flammable != nullptr && flammable->FlameState() == FirePart::FlameState::OnFire &&
        flammable->HeatLevel() >= flammable->MaxHeatLevel()) {
        Explode();
    }
}

void ExplosionObject::Explode() {
    InGameContext* context = InGameContext::Current.get();
    const Engine::Transform& own = GetTransform();
    const Engine::Vector3 center = own.Position();
    const Engine::Quaternion rotation = own.Rotation();

    if (particleTemplate != nullptr) {
        Shared::ParticlesPool& particles = InGameContext::LevelParticlesPool();
        particles.Pop(particleTemplate, center + rotation * particleOffset, rotation, true);
    }

    const IInGameObject* self = inGameObject.Get();
    // Without an in-game object the damage carries a default proxy as its origin.
    const InGameObjectIdProxy origin = self != nullptr ? self->CurrentObjectProxy() : InGameObjectIdProxy();
    const Engine::Vector3 pushOrigin = center + Engine::Vector3::Up() * PUSH_ORIGIN_HEIGHT;
    const int count =
        Engine::Physics::OverlapSphere(center, sphereCastRadius, OverlapColliders.data(), OVERLAP_COLLIDERS);
    // Every shape counts, walls shield nothing: a body with several shapes in range is hit once per shape.
    for (int i = 0; i < count; ++i) {
        Engine::Rigidbody* body =
            OverlapColliders[i] != nullptr ? OverlapColliders[i]->AttachedRigidbody() : nullptr;
        // Shapes with no rigidbody, such as fixed scenery, take neither push nor damage.
        if (body == nullptr) {
            continue;
        }
        const Engine::Vector3 bodyPosition = body->Position();
        const Engine::Vector3 away = bodyPosition - pushOrigin;
        // A body right at the push origin has no direction to normalize, so it gets no push but
        // still takes damage.
        const Engine::Vector3 direction =
            away.Magnitude() < MIN_DIRECTION_LENGTH ? Engine::Vector3::Zero() : away.Normalized();
        // Measured from the centre, not the raised push origin. A body 4 to the side at the same
        // height has direction (0.8, -0.6) and share 0.2, so by default it gains 8 outward and 6
        // downward and takes 20 damage.
        const float share = Falloff(Engine::Vector3::Distance(center, bodyPosition), sphereCastRadius);
        body->AddForce(direction * explosionImpuls * share, Engine::ForceMode::VelocityChange);
        if (auto* health = body->GetObject().GetComponent<UnitPart::IHealth>()) {
            UnitPart::HealthExtensions::DoDamage(health, share * damage, origin, std::nullopt, center);
        }
    }
    // The buffer is static, so leftover pointers would outlast the colliders they point to.
    OverlapColliders.fill(nullptr);

    if (shakeConfig != nullptr && context != nullptr && context->ShakeableCamera != nullptr) {
        context->ShakeableCamera->StartShake(shakeConfig, center);
    }
    if (explosionSound != nullptr && context != nullptr && context->WorldSoundsController != nullptr) {
        context->WorldSoundsController->InvokeWorldSound(explosionSound, center);
    }

    Shared::ObjectsPool& pool = InGameContext::LevelObjectsPool();
    // Comes last because the steps above still use this object's transform and components.
    pool.Push(&GetObject());
}

}  // namespace MainProject
