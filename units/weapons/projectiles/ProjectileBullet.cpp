#include "units/weapons/projectiles/ProjectileBullet.h"

#include <typeinfo>

#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/weapons/ProjectilesController.h"
#include "units/weapons/projectiles/ProjectileBulletConfig.h"

namespace MainProject::WeaponPart {

TOWNHOLD_COMPONENT(ProjectileBullet);

namespace {

// Below this squared horizontal length the aim is almost straight up or down.
constexpr float MIN_HORIZONTAL_SQR = 0.001f;

}  // namespace

void ProjectileBullet::InitializeImplementation(const BaseProjectileConfig* config) {
    // Only the exact kind: a derived asset might mean a flight this bullet does not know.
    if (config == nullptr || typeid(*config) != typeid(ProjectileBulletConfig)) {
        Engine::Log::Error(CONFIG_ERROR + GetObject().Name());
        // Settings of an earlier flight must not fly this one.
        bulletConfig = nullptr;
        GiveBack();
        return;
    }
    bulletConfig = static_cast<const ProjectileBulletConfig*>(config);

    const Engine::Vector3 direction = (TargetPosition - GetTransform().Position()).Normalized();
    // Not normalised again: a target above or below slows the level flight.
    forwardDirection = Engine::Vector3(direction.x, 0, direction.z);
    if (forwardDirection.SqrMagnitude() < MIN_HORIZONTAL_SQR) {
        forwardDirection = GetTransform().Forward();
    }
    lifeTime = bulletConfig->LifeTime;
}

void ProjectileBullet::Update() {
    if (bulletConfig == nullptr) {
        return;
    }
    const float step = Engine::Time::DeltaTime();
    GetTransform().SetPosition(GetTransform().Position() + forwardDirection * (step * bulletConfig->Speed));
    lifeTime -= step;
    if (lifeTime <= 0) {
        GiveBack();
    }
}

void ProjectileBullet::OnTriggerEnter(Engine::Collider& other) {
    if (bulletConfig == nullptr || !GetObject().IsActiveInHierarchy()) {
        return;
    }
    UnitPart::IHealth* health = other.GetObject().GetComponent<UnitPart::IHealth>();
    if (health == nullptr || health == SelfHealth()) {
        return;
    }
    const Engine::Vector3 push =
        (forwardDirection + Engine::Vector3::Up() * bulletConfig->ForceY) * bulletConfig->Force;
    const IInGameObject* shooter = Owner();
    UnitPart::HealthExtensions::DoDamage(
        health, bulletConfig->Damage,
        shooter != nullptr ? shooter->CurrentObjectProxy() : InGameObjectIdProxy(),
        UnitPart::ForceContext(push, bulletConfig->ForceMode), GetTransform().Position());
    GiveBack();
}

void ProjectileBullet::GiveBack() {
    InGameContext* context = InGameContext::Current.get();
    if (context != nullptr && context->ProjectilesController != nullptr) {
        context->ProjectilesController->DestroyProjectile(*this);
    } else {
        // No level to give it back to: a stray bullet must not fly on.
        GetObject().SetActive(false);
    }
}

}  // namespace MainProject::WeaponPart
