/*
 * Hurts the healths inside a trigger at intervals and keeps a pooled effect on each of them.
 * OnTriggerEnter adds a countdown entry to listenedHealth and an effect to particles; Update runs
 * the countdowns and moves the effects along. Leaving, death and destruction all end in Release,
 * which drops the entries and passes the effect to HideParticle. From then on the effect is listed
 * in hidingParticles until it returns to the pool, so ReleaseAll can find every outstanding effect
 * in one of the two containers.
 */
#include "units/hazards/FlameDamageZone.h"

#include <algorithm>

#include "frame/context/InGameContext.h"
#include "frame/ids/ITeam.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FlameDamageZone);

FlameDamageZone::~FlameDamageZone() = default;

void FlameDamageZone::ChangeHealth(UnitPart::IHealth& health) {
    // The proxy is empty, so the hit names no object as its origin; only the zone's position goes
    // with it.
    UnitPart::HealthExtensions::DoDamage(&health, value, InGameObjectIdProxy(), std::nullopt,
                                         GetTransform().Position());
}

Engine::SceneObject* FlameDamageZone::ParticleOf(const UnitPart::IHealth* health) const {
    // The cast serves only to build a key for the lookup; the health itself is not changed.
    const auto found = particles.find(HealthRef(const_cast<UnitPart::IHealth*>(health)));
    return found != particles.end() ? found->second.Get() : nullptr;
}

void FlameDamageZone::Update() {
    if (listenedHealth.empty()) {
        return;
    }
    // Comes first so that the loops below do not spend a frame's one hit on an entry whose health
    // has been destroyed.
    DropDestroyedHealths();
    for (const auto& [health, particle] : particles) {
        if (health && particle) {
            particle->GetTransform().SetPosition(health->transform().Position());
        }
    }
    // One health changes per frame; those after it wait a frame without counting down.
    const float step = Engine::Time::DeltaTime();
    for (HealthInfo& info : listenedHealth) {
        // With three new entries at 0 and a delay of 1, the first is hit in this frame, the second
        // in the next and the third in the one after, which spreads their later hits as well.
        info.Time -= step;
        if (info.Time <= 0) {
            // Reset before the hit, because the damage can reach OnHealthChange, which may erase
            // this very entry. For the same reason the loop must not go on after ChangeHealth and
            // returns.
            info.Time = delayToDealDamage;
            if (UnitPart::IHealth* health = info.Health.Get()) {
                ChangeHealth(*health);
            }
            return;
        }
    }
}

void FlameDamageZone::OnDisable() {
    ReleaseAll();
}

void FlameDamageZone::OnDestroy() {
    // Enters still arrive while only the component is off, so a disabled zone can hold healths too.
    ReleaseAll();
}

void FlameDamageZone::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject& object = other.GetObject();
    if (!IsListened(object)) {
        return;
    }
    UnitPart::IHealth* health = object.GetComponent<UnitPart::IHealth>();
    if (health == nullptr) {
        return;
    }
    const HealthRef held(health);
    // Has to be asked before the new entry is added, or the health would always count as held. A
    // second collider on the same object adds another entry with its own countdown, but no second
    // subscription.
    if (!IsHeld(held)) {
        health->OnChange().Subscribe(this, &FlameDamageZone::OnHealthChange);
    }
    // A countdown of 0 makes the entry due as soon as Update reaches it, not after a full delay.
    listenedHealth.push_back(HealthInfo{held, 0});
    if (particleTemplate == nullptr || particles.contains(held)) {
        return;
    }
    // Without a pool the health is still held and hurt, just with no effect on it.
    if (Shared::ObjectsPool* pool = Pool()) {
        if (Engine::SceneObject* particle =
                pool->Pop(particleTemplate, health->transform().Position(), Engine::Quaternion::Identity())) {
            particles[held] = ObjectRef(particle);
        }
    }
}

void FlameDamageZone::OnTriggerExit(Engine::Collider& other) {
    if (UnitPart::IHealth* health = other.GetObject().GetComponent<UnitPart::IHealth>()) {
        const HealthRef left(health);
        // Passing the health as the one to follow lets the effect travel with it while fading. The
        // other callers pass an empty reference, which leaves the effect where it was.
        Release(left, left);
    }
}

bool FlameDamageZone::IsListened(const Engine::SceneObject& object) const {
    // An empty list accepts every object. Otherwise an object with no team, or with a team not in
    // the list, is ignored.
    if (listenedTeams.empty()) {
        return true;
    }
    const ITeam* team = object.GetComponent<ITeam>();
    return team != nullptr && team->Team() != nullptr &&
           std::find(listenedTeams.begin(), listenedTeams.end(), team->Team()) != listenedTeams.end();
}

bool FlameDamageZone::IsHeld(const HealthRef& health) const {
    return std::any_of(listenedHealth.begin(), listenedHealth.end(),
                       [&](const HealthInfo& info) { return info.Health == health; });
}

void FlameDamageZone::Release(const HealthRef& health, const HealthRef& follow) {
    bool wasHeld = false;
    // Goes backwards so that erasing an entry does not shift those still to be looked at; one
    // health can have several.
    for (size_t i = listenedHealth.size(); i-- > 0;) {
        if (listenedHealth[i].Health == health) {
            listenedHealth.erase(listenedHealth.begin() + static_cast<std::ptrdiff_t>(i));
            wasHeld = true;
        }
    }
    if (wasHeld && health) {
        health->OnChange().Unsubscribe(this, &FlameDamageZone::OnHealthChange);
    }
    const auto found = particles.find(health);
    if (found != particles.end()) {
        // Copied out first, since erasing the map entry destroys the stored reference.
        const ObjectRef particle = found->second;
        particles.erase(found);
        StartHideParticle(particle, follow);
    }
}

void FlameDamageZone::DropDestroyedHealths() {
    std::vector<HealthRef> destroyed;
    for (const HealthInfo& info : listenedHealth) {
        if (!info.Health && std::find(destroyed.begin(), destroyed.end(), info.Health) == destroyed.end()) {
            destroyed.push_back(info.Health);
        }
    }
    // Works from a separate list because Release erases from listenedHealth, which must not happen
    // while that is being looped over. Each health is listed once, as one Release removes all its
    // entries.
    for (const HealthRef& health : destroyed) {
        Release(health, HealthRef());
    }
}

void FlameDamageZone::OnHealthChange(const UnitPart::HealthChangeEvent& change) {
    if (change.CurrentHealth > 0) {
        return;
    }
    // The event does not say whose health it is: every held health is checked again.
    std::vector<HealthRef> dead;
    for (size_t i = listenedHealth.size(); i-- > 0;) {
        const HealthRef& health = listenedHealth[i].Health;
        // Several healths may be at zero by now, and destroyed ones are picked up along with them.
        if ((!health || health->CurrentHealth() <= 0) &&
            std::find(dead.begin(), dead.end(), health) == dead.end()) {
            dead.push_back(health);
        }
    }
    for (const HealthRef& health : dead) {
        Release(health, HealthRef());
    }
}

void FlameDamageZone::StartHideParticle(const ObjectRef& particle, const HealthRef& follow) {
    if (!particle) {
        return;
    }
    // The fade needs a routine on an active object, so without one the effect goes back at once.
    if (!GetObject().IsActiveInHierarchy()) {
        GiveBack(particle);
        return;
    }
    // Listed before the routine starts, so ReleaseAll can still return the effect if it stops the
    // routine halfway.
    hidingParticles.push_back(particle);
    StartRoutine(HideParticle(particle, follow));
}

// Both references are taken by value because the routine runs on after the caller's own have gone.
Engine::Routine FlameDamageZone::HideParticle(ObjectRef particle, HealthRef follow) {
    if (auto* system = particle->GetComponentInChildren<Engine::ParticleSystem>(true)) {
        system->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
    }
    const double start = Engine::Time::GameTimeExact();
    // The delay is used twice, first while following and then while waiting in place. With a delay
    // of 2 the effect goes back after about 4 seconds. Only emission has stopped, so particles
    // already out can live on meanwhile.
    while (Engine::Time::GameTimeExact() - start < hideParticlesDelay) {
        if (particle && follow) {
            particle->GetTransform().SetPosition(follow->transform().Position());
        }
        co_await Engine::WaitFrame{};
    }
    co_await Engine::WaitSeconds{hideParticlesDelay};
    // Taken off the list before it goes back, so ReleaseAll cannot return the same effect again.
    std::erase(hidingParticles, particle);
    GiveBack(particle);
}

void FlameDamageZone::ReleaseAll() {
    for (const HealthInfo& info : listenedHealth) {
        if (info.Health) {
            info.Health->OnChange().UnsubscribeAll(this);
        }
    }
    listenedHealth.clear();
    // The removal routines would end with the object anyway; the effects go back now instead.
    StopAllRoutines();
    // With the routines stopped, no HideParticle can wake later and return one of these effects a
    // second time.
    for (const auto& [health, particle] : particles) {
        GiveBack(particle);
    }
    particles.clear();
    for (const ObjectRef& particle : hidingParticles) {
        GiveBack(particle);
    }
    // Emptying the containers lets OnDestroy run this again after OnDisable: unless something
    // entered in between, it finds nothing to do.
    hidingParticles.clear();
}

Shared::ObjectsPool* FlameDamageZone::Pool() {
    return InGameContext::Current != nullptr ? InGameContext::Current->ObjectsPool : nullptr;
}

void FlameDamageZone::GiveBack(const ObjectRef& particle) {
    Shared::ObjectsPool* pool = Pool();
    // While the level unloads the pool is torn down with it and its effects go with the scene.
    if (particle && pool != nullptr && !pool->IsDestroyed()) {
        pool->Push(particle.Get());
    }
}

}  // namespace MainProject
