/*
 * Emits, moves, collides and retires particles. A facility subscribes SimulateAll to the animation
 * phase, where it steps each system in the list that OnEnable and OnDisable maintain. `playing`
 * means the effect's clock runs and `emitting` that new particles may come; a stopped system still
 * moves the particles it has. Ageing and collisions mark a particle as dead through its age and
 * lifetime, and one sweep in Simulate removes the dead. Once emitted, particles no longer follow
 * their object.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {
namespace {

constexpr float GRAVITY = 9.81f;  // metres per second squared

std::vector<ParticleSystem*>& Enabled() {
    // Allocated and not deleted, so a system disabled while statics are being destroyed still
    // finds a live list.
    static auto* enabled = new std::vector<ParticleSystem*>;
    return *enabled;
}

void SimulateAll() {
    const float step = Time::DeltaTime();
    // A copy: a system may be switched off by game code reacting to nothing here, but stay safe.
    static std::vector<ParticleSystem*> systems;  // its buffer is kept from frame to frame
    systems.assign(Enabled().begin(), Enabled().end());
    for (ParticleSystem* system : systems) {
        system->Simulate(step);
    }
}

void Install() {
    FrameLoop::Phase(FramePhase::Animation).Subscribe(&Enabled(), [] { SimulateAll(); });
}
void Reset() {
    Enabled().clear();
}

}  // namespace

TOWNHOLD_COMPONENT(ParticleSystem);
TOWNHOLD_ENGINE_FACILITY(Particles, &Install, &Reset);

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Borrowed, as effects restart every time they come out of the pool.
    ScratchList<ParticleSystem*> systems;
    GetObject().GetComponentsInChildren<ParticleSystem>(*systems, true);
    for (ParticleSystem* system : *systems) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // A system already playing keeps its clock and gets no second burst. After Stop, the clock
        // and carry restart with a new burst, beside any particles still alive.
        if (!system.playing) {
            system.time = 0;
            system.emitCarry = 0;
            system.Emit(system.BurstCount);
        }
        system.playing = true;
        system.emitting = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) {
        // Live particles run out by themselves unless cleared.
        system.emitting = false;
        system.playing = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            system.particles.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.particles.clear(); });
}

// A stopped system counts as alive until its last particle is gone, so callers can wait for an
// effect to play out.
bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& system) {
        return system.IsEmitting() || !system.particles.empty();
    };
    if (!withChildren) {
        return alive(*this);
    }
    // Asked every frame while an effect plays out: one list reused instead of a new one per call.
    // `alive` calls back into nothing, so the list is never in use twice.
    static thread_local std::vector<ParticleSystem*> systems;
    systems.clear();
    GetObject().GetComponentsInChildren(systems, true);
    for (const ParticleSystem* system : systems) {
        if (alive(*system)) {
            return true;
        }
    }
    return false;
}

void ParticleSystem::SetCollisionPlane(int index, Transform* plane) {
    if (index < 0) {
        return;
    }
    // Setting index 2 on an empty list makes three slots; collisions skip the unset ones. Passing
    // null empties a slot but does not shrink the list.
    if (collisionPlanes.size() <= static_cast<size_t>(index)) {
        collisionPlanes.resize(static_cast<size_t>(index) + 1);
    }
    collisionPlanes[static_cast<size_t>(index)] = plane != nullptr ? &plane->GetObject() : nullptr;
}

Transform* ParticleSystem::GetCollisionPlane(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= collisionPlanes.size()) {
        return nullptr;
    }
    SceneObject* object = collisionPlanes[static_cast<size_t>(index)].Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void ParticleSystem::OnEnable() {
    Enabled().push_back(this);
    if (PlayOnAwake) {
        // Children are left out, as each system decides by its own PlayOnAwake when it is enabled.
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    std::erase(Enabled(), this);
    particles.clear();
    playing = false;
    emitting = false;
}

const std::vector<ParticleSystem*>& ParticleSystem::AllEnabled() {
    return Enabled();
}

float ParticleSystem::NextRandom() {
    // The same starting state gives the same sequence. The shift drops the low eight bits, the
    // least random ones in this kind of generator; with a 32-bit state the 24 left fit a float
    // exactly and give values from 0 up to, but not including, 1.
    randomState = randomState * 1664525u + 1013904223u;
    return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = GetTransform().Position();
    const Quaternion rotation = GetTransform().Rotation();
    // At the cap the rest of the request is dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(particles.size()) < MaxParticles; ++i) {
        const float spread = ConeAngle * NextRandom();
        const float around = 360 * NextRandom();
        // Read from the inside out: tilt away from the forward axis, spin around it, then turn
        // with the object. ConeAngle 25 with draws 0.4 and 0.25 gives a 10 degree tilt spun by 90.
        const Vector3 direction = rotation * (Quaternion::Euler(0, 0, around) *
                                              (Quaternion::Euler(spread, 0, 0) * Vector3::Forward()));
        particles.push_back(
            Particle{origin, direction * StartSpeed, 0, StartLifetime, StartSize, StartColor});
    }
}

// Returns false when the particle should die: its shortened life has run out, or after the bounce
// it is slower than MinKillSpeed.
bool ParticleSystem::Collide(Particle& particle, Vector3 point, Vector3 normal) const {
    particle.position = point;
    const float normalSpeed = Vector3::Dot(particle.velocity, normal);
    if (normalSpeed < 0) {
        // A normal speed of -4 with Bounce 0.5 adds 6 along the normal, leaving 2 outwards; Bounce
        // 0 just cancels the inward part. A particle already moving away is not reflected.
        particle.velocity -= normal * (normalSpeed * (1 + Collision.Bounce));
    }
    particle.velocity *= 1 - Mathf::Clamp01(Collision.Dampen);
    // The loss is a share of the full StartLifetime, not of what is left: 0.25 of 2 seconds takes
    // half a second per hit.
    particle.lifetime -= StartLifetime * Mathf::Clamp01(Collision.LifetimeLoss);
    if (particle.age >= particle.lifetime) {
        return false;
    }
    return particle.velocity.Magnitude() >= Collision.MinKillSpeed;
}

// Each plane is endless and solid on the side its up axis points away from. A particle behind one
// is put back on the surface, and later planes test that corrected position.
bool ParticleSystem::CollideWithPlanes(Particle& particle) const {
    const bool flat = Collision.Mode == CollisionMode::Collision2D;
    for (const Ref<SceneObject>& plane : collisionPlanes) {
        const SceneObject* object = plane.Get();
        if (object == nullptr) {
            continue;
        }
        const Transform& transform = object->GetTransform();
        Vector3 normal = transform.Up();
        Vector3 offset = particle.position - transform.Position();
        if (flat) {
            normal.z = 0;
            offset.z = 0;
            if (normal.Magnitude() < 0.00001f) {
                continue;  // a plane facing along depth is edge-on in the XY plane
            }
            // Dropping z may have shortened the normal, which would make the depth come out too
            // small.
            normal = normal.Normalized();
        }
        const float depth = Vector3::Dot(offset, normal);
        if (depth < 0 && !Collide(particle, particle.position - normal * depth, normal)) {
            return false;
        }
    }
    return true;
}

// Casts a ray over the whole step, so a fast particle is caught by a thin wall lying between its
// two positions.
bool ParticleSystem::CollideWithWorld(Particle& particle, Vector3 from) const {
    Vector3 move = particle.position - from;
    if (Collision.Mode == CollisionMode::Collision2D) {
        move.z = 0;
    }
    const float length = move.Magnitude();
    if (length < 0.00001f) {
        return true;
    }
    RaycastHit hit;
    // Triggers are sensors, not surfaces.
    if (!Physics::Raycast(from, move / length, hit, length, Physics::DEFAULT_RAYCAST_LAYERS,
                          QueryTriggerInteraction::Ignore)) {
        return true;
    }
    return Collide(particle, hit.Point, hit.Normal);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0) {
        return;
    }
    for (Particle& particle : particles) {
        particle.age += deltaTime;
        if (particle.age >= particle.lifetime) {
            continue;
        }
        const Vector3 from = particle.position;
        // Velocity changes before position, so this step already moves at the new speed.
        particle.velocity.y -= GRAVITY * GravityModifier * deltaTime;
        particle.position += particle.velocity * deltaTime;
        if (!Collision.Enabled) {
            continue;
        }
        const bool survives = Collision.Type == CollisionType::Planes ? CollideWithPlanes(particle)
                                                                      : CollideWithWorld(particle, from);
        if (!survives) {
            particle.lifetime = particle.age;  // swept with the old ones below
        }
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!playing) {
        return;
    }
    time += deltaTime;
    if (IsEmitting()) {
        // The fraction is carried over: a rate of 10 with steps of 0.016 adds 0.16 each time, so
        // the seventh step reaches 1.12, emits one and keeps 0.12.
        emitCarry += RateOverTime * deltaTime;
        const int count = static_cast<int>(emitCarry);
        emitCarry -= static_cast<float>(count);
        Emit(count);
    }
    if (time >= Duration) {
        if (Looping) {
            // Keeps the overshoot: with a Duration of 2, a time of 2.1 goes on from 0.1.
            time = Mathf::Repeat(time, Duration);
            if (emitting) {
                Emit(BurstCount);
            }
        } else {
            emitting = false;
        }
    }
    // A system that does not loop keeps playing after its emission ends, until its last particle
    // has died.
    if (!emitting && particles.empty() && time >= Duration) {
        playing = false;
    }
}

}  // namespace Engine
